#!/usr/bin/env bash
# The service under attack: starts dashorbit-services (SQLite) and runs services_attack_soak
# against it: 10 000 slow connections from 100 loopback addresses, then 300 clients stalled on
# an 8 MB banner, each while a good client and 64 uploaders measure; then, with the limits per
# address on, a refused flood and the log's growth; last the ranking without attack (64
# clients). Needs a build (scripts/build.sh). Usage: run_soak.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
soak=build/bench/services/services_attack_soak
bench=build/bench/services/services_load_bench
service=build/dashorbit-services
work=$(mktemp -d /tmp/dash-soak-XXXXXX)
pid=
cleanup() {
  [[ -n "$pid" ]] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT

# Starts the service with the given options and sets $pid and $port.
start_service() {
  local dir=$1; shift
  "$service" --port 0 --data-dir "$dir" "$@" > "$dir.out" 2> /dev/null &
  pid=$!
  for _ in $(seq 600); do
    grep -q 'listening on' "$dir.out" 2>/dev/null && break
    sleep 0.05
  done
  port=$(grep -o 'port [0-9]*' "$dir.out" | cut -d' ' -f2)
}
stop_service() { kill "$pid"; wait "$pid" || true; pid=; }

mkdir -p "$work/banners"
head -c 8000000 /dev/urandom > "$work/banners/big.png"
echo "== nproc $(nproc), load $(cut -d' ' -f1-3 /proc/loadavg), open files $(ulimit -Hn) (hard)"

# The uploaders send far more than one player's limits allow, so these runs have them off; the
# slow crowd and the stalled readers cost what they cost either way.
# Each attack gets a fresh service, so its memory is its own (the uploads of one run fill the
# SQLite page cache, up to 256 MB).
start_service "$work/slow" --no-client-limits
"$soak" --port "$port" --keys "$work/slow/service-keys.json" --service-pid "$pid" --attack slow --seconds "$seconds"
stop_service
start_service "$work/banner" --no-client-limits --banner-dir "$work/banners"
"$soak" --port "$port" --keys "$work/banner/service-keys.json" --service-pid "$pid" --attack banner --seconds "$seconds"
stop_service

start_service "$work/limited"
"$soak" --port "$port" --keys "$work/limited/service-keys.json" --service-pid "$pid" --attack flood \
  --seconds "$seconds" --log "$work/limited/dashorbit-services.log"
stop_service
echo "log lines of the refused flood:"
grep -c 'refused' "$work/limited/dashorbit-services.log" || true

echo "== ranking without attack (load $(cut -d' ' -f1-3 /proc/loadavg))"
start_service "$work/ranking" --no-client-limits
"$bench" --port "$port" --keys "$work/ranking/service-keys.json" --fill 100000 --clients 64 --seconds "$seconds"
stop_service
