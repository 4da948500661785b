#!/usr/bin/env bash
# Runs the unit and window suites (ctest's tst_*) again and again on a machine kept busy on
# purpose, then once on two cores only, and prints every failure: a test that fails here but
# passes alone depends on the machine's speed. Uses the build in build/default (./test.sh or
# `cmake --build --preset default` makes it).
#
#   scripts/stress-tests.sh [RUNS]       RUNS loaded runs (default 20), then the two-core run
#
# KMD_STRESS_BUSY   busy processes during the loaded runs (default: twice the cores)
# KMD_STRESS_JOBS   suites at once in the loaded runs (default: the cores, as ./test.sh runs them)
# KMD_STRESS_TESTS  ctest's -R pattern (default: ^tst_)
# KMD_STRESS_TWO_CORES=0 leaves the two-core run out
# The logs of every run are kept in build/default/stress/.
set -u
cd "$(dirname "$0")/.." || exit 2

runs=${1:-20}
cores=$(nproc 2>/dev/null || echo 2)
busy=${KMD_STRESS_BUSY:-$((2 * cores))}
jobs=${KMD_STRESS_JOBS:-$cores}
pattern=${KMD_STRESS_TESTS:-^tst_}
logs=build/default/stress
if [ ! -f build/default/CTestTestfile.cmake ]; then
    echo "stress-tests: no build in build/default; run ./test.sh or build the default preset" >&2
    exit 2
fi
rm -rf "$logs"
mkdir -p "$logs"

busy_pids=()
stop_load() {
    local pid
    for pid in "${busy_pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${busy_pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    busy_pids=()
}
trap stop_load EXIT
start_load() {
    local i
    for ((i = 0; i < busy; ++i)); do
        bash -c 'while :; do :; done' &
        busy_pids+=($!)
    done
}

# The failed suites of one run's log, and the functions that failed in them.
failures_of() {
    sed -n '/The following tests FAILED:/,$p' "$1" | grep -E '^[[:space:]]+[0-9]+ - ' \
        | sed -E 's/^[[:space:]]+[0-9]+ - /  suite: /'
    grep -E '^(FAIL!|XPASS)  : ' "$1" | sed -E 's/^/    /' | sort -u
}

# run NAME [taskset args...]: one ctest run, logged; prints its outcome, returns ctest's status.
run_suites() {
    local name=$1 jobs_here=$2
    shift 2
    local log="$logs/$name.log" start status
    start=$(date +%s)
    "$@" ctest --preset default -R "$pattern" -j "$jobs_here" --output-on-failure >"$log" 2>&1
    status=$?
    local took=$(($(date +%s) - start))
    if [ "$status" -eq 0 ]; then
        printf '%-12s clean (%d s)\n' "$name" "$took"
    else
        printf '%-12s FAILED (%d s)\n' "$name" "$took"
        failures_of "$log"
    fi
    return "$status"
}

clean=0
echo "stress-tests: $runs runs of '$pattern' with -j $jobs beside $busy busy processes on $cores cores"
start_load
for ((r = 1; r <= runs; ++r)); do
    run_suites "loaded-$r" "$jobs" && clean=$((clean + 1))
done
stop_load
echo "loaded: $clean of $runs runs clean"

two=skipped
if [ "${KMD_STRESS_TWO_CORES:-1}" != 0 ]; then
    if run_suites two-cores 2 taskset -c 0,1; then two=clean; else two=failed; fi
    echo "two cores: $two"
fi

[ "$clean" -eq "$runs" ] && [ "$two" != failed ]
