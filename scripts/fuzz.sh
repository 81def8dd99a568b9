#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz, runs every target the build holds for a
# bounded time and prints a table of the runs:
#
#   scripts/fuzz.sh [-j jobs] [--smoke] [seconds-per-target] [target...]
#
#   seconds-per-target  default 240
#   -j jobs             targets run at once (default 1; 2 on a machine with two cores to spare)
#   --smoke             each target once over its seeds and its full-size input, no fuzzing
#   target...           only these targets (default: every fuzz_* program the build made)
#
# Each target is given the longest input and the time per input it names itself (see
# fuzz/FuzzLimits.h). A target stops at its first crash, hang, sanitizer report or broken
# invariant; the input is kept in build-fuzz/fuzz-findings. The script exits non-zero when any
# target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/fuzz.sh [-j jobs] [--smoke] [seconds-per-target] [target...]" >&2
    exit 2
}

seconds=240
jobs=1
smoke=false
chosen=()
while [ $# -gt 0 ]; do
    case "$1" in
    -j)
        [ $# -ge 2 ] || usage
        jobs=$2
        shift
        ;;
    -j[0-9]*) jobs=${1#-j} ;;
    --smoke) smoke=true ;;
    -*) usage ;;
    *[!0-9]*) chosen+=("$1") ;;
    *) seconds=$1 ;;
    esac
    shift
done
case "$jobs" in '' | *[!0-9]* | 0) usage ;; esac

# The targets need clang and its fuzzing runtime (a recommendation of clang's that a minimal
# installation leaves out); installed here where missing, as root. CI does not fuzz.
if ! command -v clang++ >/dev/null 2>&1 ||
    ! find /usr/lib/llvm-*/lib/clang -name 'libclang_rt.fuzzer-*.a' 2>/dev/null | grep -q .; then
    if [ "$(id -u)" != 0 ]; then
        echo "fuzz.sh: clang and its fuzzing runtime are missing; install the packages clang" \
            "and libclang-rt-dev" >&2
        exit 1
    fi
    apt-get update >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang \
        libclang-rt-dev >/dev/null
fi

folder=build-fuzz
cmake -S . -B "$folder" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUOTERA_FUZZ=ON \
    -DQUOTERA_SANITIZE=ON -DQUOTERA_TESTS=OFF >/dev/null
ninja -C "$folder" -j "${FUZZ_BUILD_JOBS:-2}" quotera_fuzzers

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0

bin=$folder/fuzz-bin
findings=$folder/fuzz-findings
logs=$folder/fuzz-logs
rm -rf "$logs"
mkdir -p "$findings" "$logs"

targets=("${chosen[@]}")
if [ ${#targets[@]} -eq 0 ]; then
    for program in "$bin"/fuzz_*; do
        [ -x "$program" ] && targets+=("$(basename "$program")")
    done
fi
[ ${#targets[@]} -gt 0 ] || {
    echo "fuzz.sh: no fuzz targets in $bin" >&2
    exit 1
}

# "accepted-size seconds-per-input" as the target names them; 0 for a size it does not name.
limits_of() {
    local accepted perInput
    read -r accepted perInput < <(QUOTERA_FUZZ_LIMITS=print "$bin/$1" -runs=0 </dev/null 2>/dev/null)
    echo "${accepted:-0} ${perInput:-1}"
}

# The largest seed repeated up to the accepted size, so every run tries an input of that size
# from the start: libFuzzer grows inputs only slowly from the seeds it has.
make_full_size_input() {
    local seeds=$1 size=$2 into=$3
    local seed
    seed=$(find "$seeds" -maxdepth 1 -type f -size +0 -printf '%s %p\n' 2>/dev/null |
        sort -n | tail -n 1 | cut -d' ' -f2-)
    mkdir -p "$into"
    [ -n "$seed" ] && [ "$size" -gt 0 ] || return 0
    local file=$into/full-size
    cp "$seed" "$file"
    while [ "$(stat -c %s "$file")" -lt "$size" ]; do
        cat "$file" "$file" >"$file.next"
        mv "$file.next" "$file"
    done
    truncate -s "$size" "$file"
}

run_target() {
    local target=$1
    local log=$logs/$target.log
    local accepted perInput
    read -r accepted perInput < <(limits_of "$target")
    echo "$accepted" >"$logs/$target.accepted"
    local seeds=fuzz/corpus/$target
    local fullSize=$folder/fuzz-full-size/$target
    make_full_size_input "$seeds" "$accepted" "$fullSize"
    # Slow inputs within the target's bound are no finding, so none is written for them.
    local options=(-timeout="$perInput" -report_slow_units="$perInput" -rss_limit_mb=2048
        -print_final_stats=1 -artifact_prefix="$findings/$target-")
    [ "$accepted" -gt 0 ] && options+=(-max_len="$accepted")
    local inputs=()
    if $smoke; then
        options+=(-runs=0)
    else
        # New inputs go to a corpus in the build folder; the seeds stay as written. Without
        # length control libFuzzer tries any length up to the accepted size at once.
        local corpus=$folder/fuzz-corpus/$target
        mkdir -p "$corpus"
        inputs+=("$corpus")
        options+=(-max_total_time="$seconds" -len_control=0)
    fi
    [ -d "$seeds" ] && inputs+=("$seeds")
    inputs+=("$fullSize")
    local status=0
    "$bin/$target" "${options[@]}" "${inputs[@]}" >"$log" 2>&1 || status=$?
    echo "$status" >"$logs/$target.status"
    echo "== $target: done (exit $status)"
}

# One row of the table from a target's log.
report_row() {
    local target=$1
    local log=$logs/$target.log
    local execs rate longest accepted found
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    longest=$(sed -n 's/^quotera-fuzz: longest input tried: *//p' "$log" | tail -n 1)
    accepted=$(cat "$logs/$target.accepted")
    [ "$accepted" -gt 0 ] || accepted="libFuzzer's default"
    if [ "$(cat "$logs/$target.status")" = 0 ]; then
        found=none
    else
        found=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
        found=${found:-"exit $(cat "$logs/$target.status"), see $log"}
    fi
    printf '| %s | %s | %s | %s | %s | %s |\n' "$target" "${execs:-?}" "${rate:-?}" \
        "${longest:-?}" "$accepted" "$found"
}

if $smoke; then
    echo "== ${#targets[@]} targets over their seeds, $jobs at a time"
else
    echo "== ${#targets[@]} targets, ${seconds}s each, $jobs at a time"
fi
running=0
for target in "${targets[@]}"; do
    [ -x "$bin/$target" ] || {
        echo "fuzz.sh: no target $target in $bin" >&2
        exit 2
    }
    echo "== $target: started"
    run_target "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

echo
echo "| target | execs | execs/s | longest input tried | accepted size | findings |"
echo "|---|---|---|---|---|---|"
failed=0
for target in "${targets[@]}"; do
    report_row "$target"
    [ "$(cat "$logs/$target.status")" = 0 ] || failed=1
done
echo
echo "Logs: $logs; inputs that found something: $findings"
exit "$failed"
