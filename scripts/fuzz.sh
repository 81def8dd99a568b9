#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a bounded time:
# scripts/fuzz.sh [seconds-per-target] (default 60). Stops at the first crash, hang or broken
# invariant with a non-zero exit; the input that caused it is kept in build-fuzz/fuzz-findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
case "$seconds" in
'' | *[!0-9]*)
    echo "usage: scripts/fuzz.sh [seconds-per-target]" >&2
    exit 2
    ;;
esac

folder=build-fuzz
cmake -S . -B "$folder" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUOTERA_FUZZ=ON \
    -DQUOTERA_SANITIZE=ON -DQUOTERA_TESTS=OFF >/dev/null
ninja -C "$folder" -j "${FUZZ_BUILD_JOBS:-2}" quotera_fuzzers

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0

# target and the longest input it is given: pages as long as the module reading them keeps them
# (Parcelon 64000 bytes, Posterna 32000), the command line little more than a word.
targets=(
    "fuzz_web_page 64000"
    "fuzz_parcel_walk 64000"
    "fuzz_postal_lookups 32000"
    "fuzz_country_list 16000"
    "fuzz_units_parser 64"
    "fuzz_grab 16000"
)

findings=$folder/fuzz-findings
mkdir -p "$findings"
for entry in "${targets[@]}"; do
    read -r target maxLen <<<"$entry"
    # New inputs go to a corpus in the build folder; the seeds in the source tree stay as written.
    corpus=$folder/fuzz-corpus/$target
    mkdir -p "$corpus"
    echo "== $target: ${seconds}s"
    # One input is one lookup or two; at most a tenth of a second of reading each, so an input
    # that takes seconds is a finding (hostile pages in the seeds took 3 to 9 s before the
    # searches were bounded).
    if ! "$folder/fuzz-bin/$target" -max_total_time="$seconds" -max_len="$maxLen" -timeout=1 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
        "$corpus" "fuzz/corpus/$target"; then
        echo "fuzz.sh: $target found a fault; the input is in $findings" >&2
        exit 1
    fi
done
echo "== every target ran ${seconds}s without a finding"
