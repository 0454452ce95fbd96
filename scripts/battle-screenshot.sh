#!/usr/bin/env bash
# A picture of one online battle from both sides: the room service on a free loopback port and
# two autoplayed game windows (each on a virtual display of its own), each writing a screenshot
# at the given game time; the two are put side by side into OUT.
#   scripts/battle-screenshot.sh [OUT.png] [SECONDS]   (default docs/screenshots/battle_two_clients.png, 24)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out=${1:-docs/screenshots/battle_two_clients.png}
at=${2:-24}
work=$(mktemp -d /tmp/dashorbit-battle-shot.XXXXXX)

pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT

"$build/dashorbit-rooms" --port 0 >"$work/rooms.log" 2>&1 &
pids+=($!)
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*listening on udp 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/rooms.log" | head -n1)
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n $port ]] || { echo "battle-screenshot: the room service did not start" >&2; exit 1; }

names=(Ayla Bruno)
client_pids=()
for i in 0 1; do
  name=${names[$i]}
  mkdir -p "$work/$name"
  printf '{ "room_service_host": "127.0.0.1", "room_service_port": %s }\n' "$port" >"$work/$name.json"
  # The second window starts a second later, so its shot is taken a second earlier in game time.
  xvfb-run -a -s "-screen 0 1280x720x24" "$build/dashorbit" --autoplay --battle "$name" --seed $((i + 1)) \
    --data-dir "$work/$name" --config "$work/$name.json" --screenshot "$work/$name.png" --at $((at - i)) \
    --max-seconds $((at + 2)) >"$work/$name.out" 2>&1 &
  client_pids+=($!)
  pids+=($!)
  sleep 1
done
for pid in "${client_pids[@]}"; do wait "$pid" || true; done
for name in "${names[@]}"; do
  [[ -s $work/$name.png ]] || { echo "battle-screenshot: no picture from $name (see $work)" >&2; exit 1; }
done
python3 scripts/png_side_by_side.py "$work/Ayla.png" "$work/Bruno.png" "$out"
echo "battle-screenshot: $out"
