#!/usr/bin/env bash
# Starts the carrier simulator on a free loopback port with a settings folder of its own (the
# user's settings are never touched), then opens the window quoting a sample parcel when a
# display is available, or prints two sample parcels with quotera-cli when there is none.
#
#   scripts/demo.sh [build folder]     (or QUOTERA_BUILD=folder; default: build)
#   QUOTERA_DEMO=cli|window            to choose instead of the display deciding
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-${QUOTERA_BUILD:-build}}
bin=$(cd "$build/bin" 2>/dev/null && pwd) || {
    echo "demo: no $build/bin; build first (scripts/build.sh $build)" >&2
    exit 1
}
for file in quotera-cli quotera-carriers Country.txt; do
    if [ ! -e "$bin/$file" ]; then
        echo "demo: $build/bin/$file is missing; build first (scripts/build.sh $build)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
simulators=()
stop() {
    for simulator in "${simulators[@]}"; do
        kill "$simulator" 2>/dev/null || true
        wait "$simulator" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM

source scripts/lib/carrier-simulator.sh

# Starts one simulator with the given options; sets port to where it listens.
start_simulator() {
    local name=$1
    shift
    local started=0
    start_carrier_simulator "$bin/quotera-carriers" "$work/$name.out" --log "$work/$name.log" \
        "$@" || started=$?
    simulators+=("$simulator_pid")
    if [ "$started" -ne 0 ]; then
        echo "demo: quotera-carriers did not start:" >&2
        cat "$work/$name.out" >&2
        exit 1
    fi
}

start_simulator plain
host=127.0.0.1:$port
parcel_host=$host
postal_host=$host
# A parcel carrier reached over https, and a postal carrier that moved to https and answers its
# old plain address with redirects; with a throw-away authority that only this demo trusts.
if command -v openssl >/dev/null && scripts/make-test-ca.sh "$work/ca" 2>/dev/null; then
    start_simulator secure --tls "$work/ca/server.pem" "$work/ca/server.key"
    parcel_host=https://127.0.0.1:$port
    start_simulator moved --redirect-to "$parcel_host" --redirect-status 308
    postal_host=127.0.0.1:$port
    export QUOTERA_CA_FILE=$work/ca/ca.pem
fi

export XDG_CONFIG_HOME=$work/config
write_carrier_settings "$host" "$parcel_host" "$postal_host"

quote() {
    local title=$1
    shift
    echo
    echo "== $title"
    echo "   quotera-cli $*"
    local status=0
    (cd "$bin" && ./quotera-cli "$@") || status=$?
    [ "$status" -eq 0 ] || echo "   (quotera-cli ended with status $status)"
}

mode=${QUOTERA_DEMO:-}
if [ -z "$mode" ]; then
    mode=cli
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$bin/quotera" ]; then
        mode=window
    fi
fi

echo "Carrier simulator on $host; home address USA 10001."
if [ "$parcel_host" != "$host" ]; then
    echo "Parcelon asks $parcel_host over TLS; Posterna asks $postal_host, which redirects there."
fi
if [ "$mode" = window ]; then
    echo "Opening the window with a parcel from New York to Beverly Hills; close it to end the demo."
    (cd "$bin" && ./quotera --country USA --zip 90210 --weight 2 --ounces 3 --length 10 \
        --height 6 --width 4 --value 100 --get-rates)
    exit
fi
quote "Inside the USA: New York to Beverly Hills" \
    --to USA --zip 90210 --weight 2lb3oz --length 10in --height 6in --width 4in --value 100
quote "To Canada: New York to Ottawa" \
    --to Canada --zip "K1A 0B1" --weight 1.5kg --length 30cm --height 20cm --width 10cm --value 50
