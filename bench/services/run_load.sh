#!/usr/bin/env bash
# The load benchmark against both stores: starts dashorbit-services on SQLite, fills it with
# PLAYERS players and runs 1, 8 and 64 clients; then the same with a redis-server of its own on a
# free loopback port. Needs a build (scripts/build.sh). Usage: run_load.sh [PLAYERS] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
players=${1:-1000000}
seconds=${2:-10}
bench=build/bench/services/services_load_bench
service=build/dashorbit-services
work=$(mktemp -d /tmp/dash-load-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# Starts the service with the given store options and sets $port (not in a subshell, so the
# clean-up knows its process).
start_service() {
  local dir=$1; shift
  "$service" --port 0 --data-dir "$dir" --no-client-limits "$@" > "$dir.out" 2> /dev/null &
  pids+=($!)
  for _ in $(seq 600); do
    grep -q 'listening on' "$dir.out" 2>/dev/null && break
    sleep 0.05
  done
  port=$(grep -o 'port [0-9]*' "$dir.out" | cut -d' ' -f2)
}

echo "== SQLite, $players players (nproc $(nproc), load $(cut -d' ' -f1-3 /proc/loadavg))"
start_service "$work/sqlite"
"$bench" --port "$port" --keys "$work/sqlite/service-keys.json" --fill "$players" --seconds "$seconds"

echo "== Redis, $players players (load $(cut -d' ' -f1-3 /proc/loadavg))"
redis_port=$(free_port)
redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no --dir "$work" > /dev/null &
pids+=($!)
for _ in $(seq 100); do redis-cli -p "$redis_port" ping > /dev/null 2>&1 && break; sleep 0.05; done
start_service "$work/redis" --store "redis://127.0.0.1:$redis_port"
"$bench" --port "$port" --keys "$work/redis/service-keys.json" --fill "$players" --seconds "$seconds"
