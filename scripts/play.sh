#!/usr/bin/env bash
# Installs what is missing, builds only what plays (the game, its window module, the game
# service and the battle's room service; tests and benchmarks are scripts/test.sh's), and starts
# the game with any options given. The local game service (consent, customer service, ranking)
# and the room service run next to it and stop when it ends; the game is pointed at the game
# service's settings file unless a --config is given. The terminal gets a short status and the
# game's errors; the build's output and the game's whole log go to files, named on failure.
#   scripts/play.sh [-j N] [GAME_OPTION...]
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${JOBS:-$(nproc)}"
case "${1:-}" in
  -j) jobs="${2:?-j needs a job count}"; shift 2 ;;
  -j*) jobs="${1#-j}"; shift ;;
esac
logs="${TMPDIR:-/tmp}/dashorbit-play-$(id -u)"
mkdir -p "$logs"
status() { printf 'play.sh: %s\n' "$1" >&2; }

status "checking the packages"
scripts/setup.sh

# Ninja's own count of steps, turned into one line that is rewritten in place on a terminal.
build_log="$logs/build.log"
status "building the game (output in $build_log)"
progress() {
  local line shown=""
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$build_log"
    if [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      shown="building: step ${BASH_REMATCH[1]} of ${BASH_REMATCH[2]}"
      [[ -t 2 ]] && printf '\r%s' "$shown" >&2
    fi
  done
  if [[ -n "$shown" ]]; then [[ -t 2 ]] && printf '\n' >&2 || printf '%s\n' "$shown" >&2; fi
  return 0
}
: >"$build_log"
if ! scripts/build.sh -j "$jobs" --target dashorbit --target dashorbit-services --target dashorbit-rooms 2>&1 |
  progress; then
  status "the build failed; its last lines:"
  tail -n 30 "$build_log" >&2
  exit 1
fi

services=""
rooms=""
stop_services() {
  [[ -n "$services" ]] && kill "$services" 2>/dev/null || true
  [[ -n "$rooms" ]] && kill "$rooms" 2>/dev/null || true
}
trap stop_services EXIT

# The room service: if one already listens on its port, that one serves and this one exits.
build/dashorbit-rooms >"$logs/rooms.log" 2>&1 &
rooms=$!

# The game service picks a free port and writes the game's settings file before it says where
# it listens; without it the game still plays, offline from the services.
config=()
given_config=0
for arg in "$@"; do [[ "$arg" == "--config" ]] && given_config=1; done
if [[ $given_config -eq 0 ]]; then
  services_data="${XDG_DATA_HOME:-$HOME/.local/share}/dashorbit-services"
  out="$logs/services.out"
  build/dashorbit-services --port 0 --data-dir "$services_data" </dev/null >"$out" 2>"$logs/services.log" &
  services=$!
  listening=""
  for _ in $(seq 100); do
    listening=$(grep -m1 'listening on' "$out" 2>/dev/null || true)
    [[ -n "$listening" ]] || ! kill -0 "$services" 2>/dev/null && break
    sleep 0.1
  done
  if [[ "$listening" == *"listening on"* ]]; then
    status "game service ${listening#*listening on }"
    config=(--config "$services_data/game-settings.json")
  else
    status "the game service did not start (see $logs/services.log); ranking and support are offline"
  fi
fi

# The game's own log (every line, Korean diagnostics included) is dashorbit.log in its data
# folder; the terminal keeps its errors and its one-line reason for a refused start.
status "starting the game"
set +e
build/dashorbit "${config[@]}" "$@" 2> >(grep --line-buffered -E '^(error: |dashorbit: )' >&2)
result=$?
set -e
[[ $result -eq 0 ]] || status "the game ended with status $result (its log: dashorbit.log in the data folder)"
exit $result
