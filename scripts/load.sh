#!/usr/bin/env bash
# Puts the local game server under load and reports how it held: builds
# local_server and load_driver (no sanitizers) in build/run, starts the server
# on a free port, and drives it with many players at once for a minute, then
# with trickling connections beside one player, then with requests announcing
# bodies far larger than any frame; the server's memory is read from /proc.
# Options go to the driver: --clients N, --seconds N, --slow N,
# --slow-seconds N, --oversized N. The server's log lines go to /dev/null.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/deps.sh
. scripts/local-server.sh
build_run_tree local_server load_driver

# A port of its own: another server may hold the configured one.
server_log=/dev/null
for _ in $(seq 20); do
	port=$((20000 + RANDOM % 40000))
	start_local_server --port "$port" && break
done
[ -n "$server_pid" ] || { echo "load.sh: local_server did not start" >&2; exit 1; }
echo "load.sh: local server at $(cat "$work/ready") (pid $server_pid)"

build/run/server/load_driver --port "$port" --pid "$server_pid" "$@"
