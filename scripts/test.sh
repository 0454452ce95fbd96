#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
#   scripts/test.sh [-j N] [--sanitize] [--game-logic] [CTEST_OPTION...]
# --sanitize builds into build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs the suite there and then an autoplayed headless race; any sanitizer report fails it.
# --game-logic builds and tests only the engine, game and service libraries (see build.sh), with
# no window, stage content or program, so no race is autoplayed. Options after the known ones
# go to ctest (e.g. -R race_).
set -euo pipefail
cd "$(dirname "$0")/.."

build_options=()
sanitize=0
game_logic=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    -j|--jobs) JOBS="${2:?-j needs a job count}"; shift 2 ;;
    -j*) JOBS="${1#-j}"; shift ;;
    --jobs=*) JOBS="${1#--jobs=}"; shift ;;
    --sanitize) sanitize=1; build_options+=(--sanitize); shift ;;
    --game-logic) game_logic=1; build_options+=(--game-logic); shift ;;
    *) break ;;
  esac
done
jobs="${JOBS:-$(nproc)}"

scripts/setup.sh
scripts/build.sh -j "$jobs" "${build_options[@]}"

dir=build
[[ $sanitize -eq 1 ]] && dir=build-sanitize
[[ $game_logic -eq 1 ]] && dir="$dir-logic"
if [[ $sanitize -eq 0 ]]; then
  exec ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --timeout 600 "$@"
fi

# Every report ends the program with an error; leaks inside system libraries are suppressed.
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --timeout 900 "$@"
[[ $game_logic -eq 1 ]] && exit 0

echo "test.sh: an autoplayed headless race under the sanitizers"
data_dir=$(mktemp -d)
trap 'rm -rf "$data_dir"' EXIT
# The built-in player drives the beach stage to its end; the program quits when the lobby would load.
build-sanitize/dashorbit --headless --autoplay --scene Stage_Beach --quit-on-scene Scene_Main --max-seconds 600 \
  --seed 7 --data-dir "$data_dir"
