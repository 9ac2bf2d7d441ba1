#!/usr/bin/env bash
# Puts the local game server under load and reports how it held: builds
# local_server, bare_server and load_driver (no sanitizers) in build/run,
# starts the local server on a free port (answering the GM command, its new
# roles at level 25 at half past noon, so the players' energy can be topped
# up and the first activity dungeon is theirs) and drives it with many
# players at once for a minute, the hub's requests and the fights; then
# measures the CPU a request costs it beside bare_server's, the same HTTP
# library answering a fixed frame, under the same load; then drives it with
# trickling connections beside one player, then with requests announcing
# bodies far larger than any frame. The servers' memory and CPU are read
# from /proc. Options go to the driver: --clients N, --seconds N,
# --compare-seconds N, --slow N, --slow-seconds N, --oversized N. The
# servers' log lines go to /dev/null.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/deps.sh
. scripts/local-server.sh
build_run_tree local_server bare_server load_driver

# Ports of their own: another server may hold the configured one.
server_log=/dev/null
for _ in $(seq 20); do
	port=$((20000 + RANDOM % 40000))
	start_local_server --port "$port" --gm --start-level 25 --local-time 12:30 && break
done
[ -n "$server_pid" ] || { echo "load.sh: local_server did not start" >&2; exit 1; }
echo "load.sh: local server at $(cat "$work/ready") (pid $server_pid)"

bare_pid=
stop_bare_server() {
	if [ -n "$bare_pid" ] && kill -0 "$bare_pid" 2>/dev/null; then
		kill "$bare_pid"
		wait "$bare_pid" 2>/dev/null || true
	fi
	local_server_cleanup
}
trap stop_bare_server EXIT
for _ in $(seq 20); do
	bare_port=$((20000 + RANDOM % 40000))
	[ "$bare_port" != "$port" ] || continue
	rm -f "$work/bare-ready"
	build/run/server/bare_server --port "$bare_port" --ready-file "$work/bare-ready" 2>/dev/null &
	bare_pid=$!
	for _ in $(seq 50); do
		[ -s "$work/bare-ready" ] && break
		kill -0 "$bare_pid" 2>/dev/null || break
		sleep 0.1
	done
	[ -s "$work/bare-ready" ] && break
	bare_pid=
done
[ -n "$bare_pid" ] || { echo "load.sh: bare_server did not start" >&2; exit 1; }
echo "load.sh: bare server at $(cat "$work/bare-ready") (pid $bare_pid)"

build/run/server/load_driver --port "$port" --pid "$server_pid" --bare-port "$bare_port" --bare-pid "$bare_pid" "$@"
