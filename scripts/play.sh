#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game with any options given, with the
# battle's room service running next to it (stopped when the game ends; if one already listens
# on its port, that one serves and this one simply exits).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
build/dashorbit-rooms >"${TMPDIR:-/tmp}/dashorbit-rooms.log" 2>&1 &
rooms=$!
trap 'kill "$rooms" 2>/dev/null || true' EXIT
build/dashorbit "$@"
