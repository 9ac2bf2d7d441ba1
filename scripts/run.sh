#!/usr/bin/env bash
# Runs the client against the local game server on this machine: installs what
# the build needs, builds both programs (no sanitizers) in build/run, starts
# local_server in the background and walks a new player from the splash into
# the game with a console script, printing each screen on the way.
#   --interactive      type console commands yourself instead of the script
#   --script FILE      walk with another console script; its lines
#                      "#server: ARGS" add ARGS to the local server's options,
#                      "#client: ARGS" to the client's
#   --login-name NAME  the platform login name (default: a new one each run)
#   --tutorial-step N  the server starts new roles' tutorial at step N
#                      (default 1; 48 starts them past it)
#   --start-level N    the server starts new roles at level N (default 1)
#   --local-time HH:MM both programs start at that local time of day and
#                      run on from there (default: the machine's)
#   --gm               the server answers the hub's GM command box (raising
#                      coins, money and energy); refused without it
#   --settings FILE    keep the client's settings there (default: a fresh file)
#   --resources DIR    another resources folder (default: resources/)
#   --no-sound         the platform reports sound as disabled
set -euo pipefail
cd "$(dirname "$0")/.."

interactive=0
script=resources/scripts/walk-new-player.txt
login_name="walker$$"
settings=
resources="$PWD/resources"
client_flags=()
server_flags=()
while [ $# -gt 0 ]; do
	case "$1" in
		--interactive|-i) interactive=1 ;;
		--script) script="$2"; shift ;;
		--login-name) login_name="$2"; shift ;;
		--settings) settings="$2"; shift ;;
		--resources) resources="$(cd "$2" && pwd)"; shift ;;
		--no-sound) client_flags+=(--no-sound) ;;
		--tutorial-step|--start-level) server_flags+=("$1" "$2"); shift ;;
		--gm) server_flags+=(--gm) ;;
		--local-time) server_flags+=("$1" "$2"); client_flags+=("$1" "$2"); shift ;;
		-h|--help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
		*) echo "run.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
	esac
	shift
done

if [ $interactive -eq 0 ]; then
	[ -r "$script" ] || { echo "run.sh: cannot read the script $script" >&2; exit 2; }
fi

./scripts/deps.sh
. scripts/local-server.sh
# A script names the world it walks in: the local server's options on its
# "#server:" lines, the client's on its "#client:" lines.
[ $interactive -eq 1 ] || read_walk_flags "$script"
build_run_tree local_server client

# The server takes its port from the client configuration and writes its
# address to the ready file once it listens.
start_local_server --resources "$resources" "${server_flags[@]}" || { echo "run.sh: local_server did not start listening" >&2; exit 1; }
echo "run.sh: local server at $(cat "$work/ready")"

client_args=(--resources "$resources" --settings "${settings:-$work/settings.txt}" --login-name "$login_name" "${client_flags[@]}")
if [ $interactive -eq 1 ]; then
	echo "run.sh: console commands: tap WIDGET, touch X Y, swipe X1 Y1 X2 Y2, type WIDGET TEXT, back, wait SECONDS,"
	echo "        screen, expect WIDGET [TEXT | <IMAGE>], expect !WIDGET, quit (a WIDGET is a name or a path such as item_101/btn_go)"
	build/run/desktop/client "${client_args[@]}"
else
	build/run/desktop/client "${client_args[@]}" --script "$script"
fi
