#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
#   scripts/test.sh [-j N] [--sanitize] [CTEST_OPTION...]
# --sanitize builds into build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs the suite there and then an autoplayed headless race; any sanitizer report fails it.
# Options after the known ones go to ctest (e.g. -L logic, -R race_).
set -euo pipefail
cd "$(dirname "$0")/.."

build_options=()
sanitize=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    -j|--jobs) build_options+=(-j "${2:?-j needs a job count}"); shift 2 ;;
    -j*|--jobs=*) build_options+=("$1"); shift ;;
    --sanitize) sanitize=1; build_options+=(--sanitize); shift ;;
    *) break ;;
  esac
done
jobs="${JOBS:-$(nproc)}"

scripts/setup.sh
scripts/build.sh "${build_options[@]}"

if [[ $sanitize -eq 0 ]]; then
  exec ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 600 "$@"
fi

# Every report ends the program with an error; leaks inside system libraries are suppressed.
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs" --timeout 900 "$@"

echo "test.sh: an autoplayed headless race under the sanitizers"
data_dir=$(mktemp -d)
trap 'rm -rf "$data_dir"' EXIT
build-sanitize/dashorbit --headless --autoplay --max-seconds 90 --seed 7 --data-dir "$data_dir"
