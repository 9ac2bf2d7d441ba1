# Shared by the scripts that run local_server on this machine; sourced, not
# run. Sets `work` (a scratch folder) and `server_pid`, and removes both on exit.

# Configures build/run (no sanitizers, no tests) and builds the targets named.
build_run_tree() {
	cmake -S . -B build/run -DSANITIZE=none -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTS=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
	cmake --build build/run -j 6 --target "$@"
}

work=$(mktemp -d)
server_pid=
local_server_cleanup() {
	if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
		kill "$server_pid"
		wait "$server_pid" 2>/dev/null || true
	fi
	rm -rf "$work"
}
trap local_server_cleanup EXIT
trap 'exit 130' INT TERM

# Starts the local_server program ($local_server_program, build/run's by
# default) in the background with the arguments given and waits until it
# writes its address to $work/ready; false when it ended or did not listen
# in $local_server_wait seconds (10 by default). Its output goes where
# $server_log says (the terminal when empty).
start_local_server() {
	local program=${local_server_program:-build/run/server/local_server}
	rm -f "$work/ready"
	if [ -n "${server_log:-}" ]; then
		"$program" --ready-file "$work/ready" "$@" 2>"$server_log" &
	else
		"$program" --ready-file "$work/ready" "$@" &
	fi
	server_pid=$!
	for _ in $(seq $((${local_server_wait:-10} * 10))); do
		[ -s "$work/ready" ] && return 0
		kill -0 "$server_pid" 2>/dev/null || { server_pid=; return 1; }
		sleep 0.1
	done
	kill "$server_pid" 2>/dev/null || true
	server_pid=
	return 1
}

# Appends the options a console script names for the world it walks in to
# the arrays server_flags (its "#server: ARGS" lines) and client_flags (its
# "#client: ARGS" lines).
read_walk_flags() {
	local words
	while read -r -a words; do
		case "${words[0]}" in
			'#server:') server_flags+=("${words[@]:1}") ;;
			'#client:') client_flags+=("${words[@]:1}") ;;
		esac
	done < <(grep -E '^#(server|client):' "$1" || true)
}
