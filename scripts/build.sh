#!/usr/bin/env bash
# Configures and builds the project (Release with debug info by default).
#   scripts/build.sh [-j N | --jobs N] [--sanitize] [--game-logic] [--target NAME]... [-- CMAKE_OPTION...]
# -j N builds with N jobs (default: JOBS, else every core). --target NAME builds only that
# target and what it needs (repeatable; default: everything, tests and benchmarks included). --sanitize builds into
# build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer; otherwise the tree is
# build/. --game-logic leaves out the window, the sound card, the sprite atlas, the stage content,
# the program and the benchmarks (the tree gets the suffix -logic): the engine, game and service
# libraries and their tests stay. Options after -- go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${JOBS:-$(nproc)}"
sanitize=0
game_logic=0
configure=()
targets=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    -j|--jobs) jobs="${2:?-j needs a job count}"; shift 2 ;;
    -j*) jobs="${1#-j}"; shift ;;
    --jobs=*) jobs="${1#--jobs=}"; shift ;;
    --sanitize) sanitize=1; shift ;;
    --game-logic) game_logic=1; shift ;;
    --target) targets+=(--target "${2:?--target needs a target name}"); shift 2 ;;
    --) shift; configure+=("$@"); break ;;
    *) echo "build.sh: unknown option $1 (use -j N, --sanitize, --game-logic, --target NAME, -- CMAKE_OPTION...)" >&2; exit 2 ;;
  esac
done
dir=build
if [[ $sanitize -eq 1 ]]; then
  dir=build-sanitize
  configure+=(-DDASH_SANITIZE=address,undefined -DDASH_BUILD_BENCHMARKS=OFF)
fi
if [[ $game_logic -eq 1 ]]; then
  dir="$dir-logic"
  configure+=("-DDASH_SKIP_LAYERS=platform/render;platform/audio_openal;tools/atlas;scenes;app;bench")
fi
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "build.sh: the job count must be a positive number, not '$jobs'" >&2; exit 2; }

# Configure's messages stay on screen: what a left-out layer takes with it, and why a link is refused.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${configure[@]}"
cmake --build "$dir" --parallel "$jobs" "${targets[@]}"
