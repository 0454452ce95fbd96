#!/usr/bin/env bash
# An online battle on this machine: starts the room service on a free loopback port and two
# headless game clients, each played by the autoplayer under its own nickname. Both go from the
# lobby through matchmaking into "Stage_Battle", race, must be told the same one result by the
# room service and come back to the lobby. With --loss the clients reach the service through a
# relay that loses that share of datagrams each way (and delays them 30 ms plus up to --jitter
# seconds, default 0.2). Exit status 0 when all of that happened; the logs stay in the work folder.
#   scripts/battle-demo.sh [--loss P] [--jitter S] [WORK_DIR]     (BUILD_DIR overrides build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
loss="" jitter=0.2
while [[ $# -gt 0 && $1 == --* ]]; do
  case $1 in
    --loss) loss=$2; shift 2 ;;
    --jitter) jitter=$2; shift 2 ;;
    *) echo "battle-demo: unknown option $1" >&2; exit 2 ;;
  esac
done
work=${1:-$(mktemp -d /tmp/dashorbit-battle.XXXXXX)}
mkdir -p "$work"
for program in "$build/dashorbit" "$build/dashorbit-rooms" "$build/lossy-relay"; do
  [[ -x $program ]] || { echo "battle-demo: $program is missing (run scripts/build.sh)" >&2; exit 2; }
done

pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT

# Port 0: the room service takes a free port and names it on its first line.
"$build/dashorbit-rooms" --address 127.0.0.1 --port 0 >"$work/rooms.log" 2>&1 &
pids+=($!)
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*listening on udp 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/rooms.log" | head -n1)
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n $port ]] || { echo "battle-demo: the room service did not start:" >&2; cat "$work/rooms.log" >&2; exit 1; }
echo "room service on udp 127.0.0.1:$port (logs in $work)"
if [[ -n $loss ]]; then
  "$build/lossy-relay" --server-port "$port" --loss "$loss" --delay 0.03 --jitter "$jitter" >"$work/relay.log" 2>&1 &
  pids+=($!)
  relay=""
  for _ in $(seq 100); do
    relay=$(sed -n 's/^lossy-relay: udp 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/relay.log" | head -n1)
    [[ -n $relay ]] && break
    sleep 0.1
  done
  [[ -n $relay ]] || { echo "battle-demo: the relay did not start" >&2; exit 1; }
  echo "clients go through a relay losing $loss of datagrams each way (udp 127.0.0.1:$relay)"
  port=$relay
fi

names=(Ayla Bruno)
client_pids=()
for i in 0 1; do
  name=${names[$i]}
  mkdir -p "$work/$name"
  printf '{ "room_service_host": "127.0.0.1", "room_service_port": %s }\n' "$port" >"$work/$name.json"
  "$build/dashorbit" --headless --autoplay --battle "$name" --races 1 --seed $((i + 1)) --max-seconds 400 \
    --data-dir "$work/$name" --config "$work/$name.json" >"$work/$name.out" 2>&1 &
  client_pids+=($!)
  pids+=($!)
  sleep 1  # the first one creates the room, the second joins it at random
done

status=0
for i in 0 1; do
  if ! wait "${client_pids[$i]}"; then
    echo "battle-demo: ${names[$i]}'s client failed:" >&2
    tail -n 20 "$work/${names[$i]}.out" >&2
    status=1
  fi
done
[[ $status == 0 ]] || exit 1

# What each client's log must show: the stage, the opponent's nickname, the service's result,
# the end, the lobby; and both were told the same result.
winners=0
decided=()
for i in 0 1; do
  name=${names[$i]}
  other=${names[$((1 - i))]}
  log="$work/$name/dashorbit.log"
  check() { grep -q -- "$1" "$log" || { echo "battle-demo: $name's log lacks: $2" >&2; exit 1; }; }
  check "Stage_Battle" "the battle stage"
  check "opponent's car: $other" "the opponent's nickname ($other)"
  check "battle over:" "the end of the battle"
  check "the room service decided battle" "the room service's result"
  decided+=("$(sed -n 's/.*the room service decided battle \([0-9]*\): winner actor \([0-9]*\).*/\1 \2/p' "$log" | head -n1)")
  check "races have come back to the lobby" "the way back to the lobby"
  result=$(sed -n 's/.*battle over: \([a-z]*\).*/\1/p' "$log" | head -n1)
  echo "$name raced $other and $result"
  [[ $result == won ]] && winners=$((winners + 1))
done
# One winner, or none when a tank ran dry before the finish; never two, and never a
# disagreement about who.
if [[ ${decided[0]} != "${decided[1]}" ]]; then
  echo "battle-demo: the clients were told different results (${decided[0]} / ${decided[1]})" >&2
  exit 1
fi
if [[ $winners -gt 1 ]]; then
  echo "battle-demo: both clients think they won" >&2
  exit 1
fi
echo "battle-demo: both clients agree ($winners winner)"
