# Sourced by the demo and the installed-tree check: the simulator and the settings sent to it.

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

# Writes the user's settings file under XDG_CONFIG_HOME: the sample home address, and every
# carrier sent to the simulators: write_carrier_settings WEB_HOST PARCEL_HOST POSTAL_HOST
# [TITLE...], each title a copy of the parcel module, which reads a section of its own title.
write_carrier_settings() {
    local web_host=$1 parcel_host=$2 postal_host=$3
    shift 3
    local folder="$XDG_CONFIG_HOME/Kelvane Software"
    mkdir -p "$folder"
    {
        cat <<SETTINGS
[General]
OZip=10001
OCountry=USA
WebHost=$web_host
Timeout=10

[Parcelon]
RateHost=$parcel_host

[Posterna]
DomesticHost=$postal_host
InternationalHost=$postal_host
SETTINGS
        local title
        for title in "$@"; do
            printf '\n[%s]\nRateHost=%s\n' "$title" "$parcel_host"
        done
    } >"$folder/Quotera.conf"
}
