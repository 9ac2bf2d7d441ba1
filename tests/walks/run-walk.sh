#!/usr/bin/env bash
# Plays one console walk against a local_server of its own and fails when
# the walk does not reach its end: the client's status is non-zero when an
# `expect` line does not hold, when it cannot start, or when it crashes.
#   run-walk.sh CLIENT LOCAL_SERVER RESOURCES WALK
# The walk's "#server: ARGS" lines go to the server, its "#client: ARGS"
# lines to the client. The server listens on a free port, the client keeps
# its settings in a folder of its own and steps its frames as fast as it
# can on the game's clock (a script's waits count frames, and the clock
# waits for each reply), so walks run beside each other and other tests,
# and play the same on a busy machine.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: run-walk.sh CLIENT LOCAL_SERVER RESOURCES WALK" >&2; exit 2; }
# Absolute: the client runs in a folder of its own.
client=$(readlink -f "$1")
local_server_program=$(readlink -f "$2")
resources=$(readlink -f "$3")
walk=$(readlink -f "$4")

[ -r "$walk" ] || { echo "run-walk.sh: cannot read the walk $walk" >&2; exit 2; }
# A walk that checks nothing would pass whatever it reached.
grep -qE '^[[:space:]]*expect[[:space:]]' "$walk" || { echo "run-walk.sh: $walk has no expect line" >&2; exit 2; }

. "$(dirname "$(readlink -f "$0")")/../../scripts/local-server.sh"
server_flags=()
client_flags=()
read_walk_flags "$walk"

# A port in use makes the server end at once; then another is tried. Once it
# listens the port is its own. Its tables may load slowly on a busy machine.
server_log=$work/server.log
local_server_wait=120
port=
for _ in $(seq 20); do
	candidate=$((20000 + RANDOM % 40000))
	if start_local_server --port "$candidate" --resources "$resources" "${server_flags[@]}"; then
		port=$candidate
		break
	fi
done
if [ -z "$port" ]; then
	echo "run-walk.sh: local_server did not start listening" >&2
	cat "$server_log" >&2
	exit 1
fi
echo "run-walk.sh: $(basename "$walk") against the local server at $(cat "$work/ready")"

status=0
(cd "$work" && "$client" --resources "$resources" --settings "$work/settings.txt" --login-name walker \
	--connect-to "127.0.0.1:$port" --script "$walk" --fast-forward "${client_flags[@]}") || status=$?
if [ $status -ne 0 ]; then
	echo "run-walk.sh: the client ended with status $status; the server's last lines:" >&2
	tail -n 40 "$server_log" >&2
fi
exit $status
