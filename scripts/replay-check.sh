#!/usr/bin/env bash
# Runs replay alike across compilers: the game built with g++ (build/, from scripts/build.sh)
# records a normal race and a daily-road race with the autoplayer; the replay built with clang
# (build-clang/, only the layers the replay needs, no sanitizers) must end each run in the state
# its race logged, as the g++ replay does.
#   scripts/replay-check.sh [-j N]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=2
[[ "${1:-}" == "-j" && -n "${2:-}" ]] && jobs=$2

[[ -x build/dashorbit ]] || { echo "replay-check: build the game first (scripts/build.sh)" >&2; exit 2; }
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDASH_BUILD_TESTS=OFF -DDASH_BUILD_BENCHMARKS=OFF \
  "-DDASH_SKIP_LAYERS=platform/render;platform/audio_openal;app;server;server/rooms;fuzz" >/dev/null
cmake --build build-clang --parallel "$jobs" --target dashorbit-replay

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for race in normal daily; do
  folder="$work/$race"
  extra=()
  [[ $race == daily ]] && extra=(--daily)
  build/dashorbit --headless --autoplay --data-dir "$folder" --races 1 --seed 11 --max-seconds 900 "${extra[@]}" \
    >"$work/$race.out" 2>&1 || { cat "$work/$race.out"; exit 1; }
  logged=$(grep -o 'race end: hash 0x[0-9a-f]* score [0-9-]*' "$folder/dashorbit.log" | tail -1)
  for replay in build/dashorbit build-clang/dashorbit-replay; do
    if [[ $replay == build/dashorbit ]]; then line=$("$replay" --replay "$folder/runs/last.run" | tail -1) || true
    else line=$("$replay" "$folder/runs/last.run" | tail -1) || true; fi
    if [[ "$line" == "$logged" ]]; then
      echo "replay-check: $race race, $replay: $line"
    else
      echo "replay-check: $race race, $replay ended '$line', the race logged '$logged'" >&2
      status=1
    fi
  done
done
exit $status
