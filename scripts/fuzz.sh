#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ into build-fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer), replays each harness's seed corpus, then fuzzes each one.
#   scripts/fuzz.sh [-j N] [--seconds S] [--replay-only] [HARNESS...]
# --seconds S fuzzes each harness S seconds (default 20). New inputs go to a scratch corpus in
# build-fuzz/, never into the seeds; a crash is kept as build-fuzz/crashes/HARNESS-*.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${JOBS:-$(nproc)}"
seconds=20
replay_only=0
harnesses=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    -j|--jobs) jobs="${2:?-j needs a job count}"; shift 2 ;;
    -j*) jobs="${1#-j}"; shift ;;
    --seconds) seconds="${2:?--seconds needs a number}"; shift 2 ;;
    --replay-only) replay_only=1; shift ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) harnesses+=("$1"); shift ;;
  esac
done
[[ ${#harnesses[@]} -gt 0 ]] || mapfile -t harnesses < <(ls fuzz/corpus)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDASH_FUZZ=ON -DDASH_SANITIZE=address,undefined -DDASH_WERROR=OFF \
  -DDASH_BUILD_TESTS=OFF -DDASH_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz --parallel "$jobs" --target dash_fuzzers

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p build-fuzz/crashes
for h in "${harnesses[@]}"; do
  program="build-fuzz/fuzz/$h"
  [[ -x "$program" ]] || { echo "fuzz.sh: no harness $h" >&2; exit 2; }
  echo "fuzz: $h replays $(ls "fuzz/corpus/$h" | wc -l) seeds"
  "$program" -runs=0 "fuzz/corpus/$h" 2>"build-fuzz/$h.replay.log" || { cat "build-fuzz/$h.replay.log"; exit 1; }
  [[ $replay_only -eq 1 ]] && continue
  echo "fuzz: $h for ${seconds} s"
  scratch="build-fuzz/corpus/$h"
  mkdir -p "$scratch"
  # Inputs up to 256 KB: the seeds nested 70 000 deep are mutated whole, not cut at 4 KB.
  "$program" -max_total_time="$seconds" -max_len=262144 -timeout=10 -artifact_prefix="build-fuzz/crashes/$h-" \
    "$scratch" "fuzz/corpus/$h" 2>"build-fuzz/$h.fuzz.log" || { tail -60 "build-fuzz/$h.fuzz.log"; exit 1; }
  tail -1 "build-fuzz/$h.fuzz.log"
done
