# Sourced by the demo and the installed-tree check.

# Starts a carrier simulator program on a free loopback port with the given options, its output
# in the given file: start_carrier_simulator PROGRAM OUTPUT [option...]. Sets simulator_pid to
# its process and port to where it listens; fails when it does not start.
start_carrier_simulator() {
    local program=$1 output=$2
    shift 2
    "$program" --port 0 "$@" >"$output" 2>&1 &
    simulator_pid=$!
    port=
    # The simulator's first line of output is the port it listens on.
    for _ in $(seq 100); do
        port=$(head -n 1 "$output" 2>/dev/null | tr -d '[:space:]')
        [[ $port =~ ^[0-9]+$ ]] && return 0
        kill -0 "$simulator_pid" 2>/dev/null || break
        sleep 0.1
    done
    return 1
}
