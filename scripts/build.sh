#!/usr/bin/env bash
# Configures and builds the project (Release with debug info by default).
#   scripts/build.sh [-j N | --jobs N] [--sanitize] [-- CMAKE_OPTION...]
# -j N builds with N jobs (default: JOBS, else every core). --sanitize builds into
# build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer; otherwise the tree is
# build/. Options after -- go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${JOBS:-$(nproc)}"
dir=build
configure=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    -j|--jobs) jobs="${2:?-j needs a job count}"; shift 2 ;;
    -j*) jobs="${1#-j}"; shift ;;
    --jobs=*) jobs="${1#--jobs=}"; shift ;;
    --sanitize) dir=build-sanitize; configure+=(-DDASH_SANITIZE=address,undefined -DDASH_BUILD_BENCHMARKS=OFF); shift ;;
    --) shift; configure+=("$@"); break ;;
    *) echo "build.sh: unknown option $1 (use -j N, --sanitize, -- CMAKE_OPTION...)" >&2; exit 2 ;;
  esac
done
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "build.sh: the job count must be a positive number, not '$jobs'" >&2; exit 2; }

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${configure[@]}" >/dev/null
cmake --build "$dir" --parallel "$jobs"
