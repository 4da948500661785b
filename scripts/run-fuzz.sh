#!/usr/bin/env bash
# Runs the libFuzzer targets for SECONDS each (default 10), each from a copy of its seed corpus in
# a temporary folder, so the corpora in the repository stay as they are. Builds the "fuzz" preset
# first. Exits non-zero when any target finds a crash, a leak, a timeout or runs out of memory.
#
#   scripts/run-fuzz.sh [-j JOBS] [-o FOLDER] [SECONDS [TARGET...]]
#
# TARGET: the targets to run (default: every target that has a seed corpus in fuzz/corpus/).
# -j JOBS: how many fuzzing processes run at once (default 1: one target after the other). With
#   at least as many jobs as targets, every target runs side by side with the others for the whole
#   time, and the jobs left over go to the slow targets (fuzz_longline first, then
#   fuzz_settingsfile) as more workers on the same corpus; with fewer, the targets take turns on
#   JOBS processes.
# -o FOLDER: keeps the corpus each target grew in FOLDER/<target>/ (to pick new seeds from) and
#   the logs of its workers as FOLDER/<target>.log.<n>.
#
# At the end one line per target: runs, executions a second, coverage (edges), features and the
# size of the corpus it grew.
set -u
usage() {
    echo "usage: $0 [-j JOBS] [-o FOLDER] [SECONDS [TARGET...]]" >&2
    exit 2
}
jobs=1
keep=
while getopts 'j:o:' option; do
    case $option in
    j) jobs=$OPTARG ;;
    o) keep=$OPTARG ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
case $jobs in '' | *[!0-9]* | 0) usage ;; esac
seconds=${1:-10}
case $seconds in '' | *[!0-9]*) usage ;; esac
[ $# -gt 0 ] && shift
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz

cd "$root" || exit 2
if [ ! -f "$build/build.ninja" ]; then
    cmake --preset fuzz >/dev/null || exit 2
fi
cmake --build --preset fuzz || exit 2

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for corpus in "$root"/fuzz/corpus/*/; do
        targets+=("$(basename "$corpus")")
    done
fi

# Workers per target: one each; with jobs to spare, the slow ones get the rest in turn.
declare -A workers
for target in "${targets[@]}"; do
    workers[$target]=1
done
spare=$((jobs - ${#targets[@]}))
slow=()
for target in fuzz_longline fuzz_settingsfile; do
    [ -n "${workers[$target]:-}" ] && slow+=("$target")
done
while [ "$spare" -gt 0 ] && [ ${#slow[@]} -gt 0 ]; do
    for target in "${slow[@]}"; do
        [ "$spare" -gt 0 ] || break
        workers[$target]=$((workers[$target] + 1))
        spare=$((spare - 1))
    done
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One target, in the background of the caller: its workers are processes of their own on one
# corpus folder, which each reads again now and then for what the others found (libFuzzer's
# -reload). Their logs are $work/<target>/log.<n>.
run() {
    local target=$1 binary=$build/fuzz/$1 dir=$work/$1 n pids=() failed=0
    mkdir -p "$dir/corpus" "$dir/artifacts"
    cp -r "$root/fuzz/corpus/$target/." "$dir/corpus/"
    for ((n = 1; n <= workers[$target]; n++)); do
        "$binary" "$dir/corpus" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=1048576 \
            -timeout=20 -artifact_prefix="$dir/artifacts/" -print_final_stats=1 \
            >"$dir/log.$n" 2>&1 &
        pids+=($!)
    done
    for n in "${pids[@]}"; do
        wait "$n" || failed=1
    done
    echo $failed >"$dir/status"
}

# What a finished target did, from the final statistics of its workers: their runs and speeds
# added up, the coverage and features of the one that saw most.
report() {
    local target=$1 dir=$work/$1 log runs=0 speed=0 coverage=0 features=0 value files bytes
    for log in "$dir"/log.*; do
        value=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        runs=$((runs + ${value:-0}))
        value=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
        speed=$((speed + ${value:-0}))
        value=$(grep -oE 'cov: [0-9]+' "$log" | tail -n 1 | cut -d' ' -f2)
        [ "${value:-0}" -gt "$coverage" ] && coverage=$value
        value=$(grep -oE 'ft: [0-9]+' "$log" | tail -n 1 | cut -d' ' -f2)
        [ "${value:-0}" -gt "$features" ] && features=$value
    done
    files=$(find "$dir/corpus" -type f | wc -l)
    bytes=$(du -sb "$dir/corpus" | cut -f1)
    echo "$target: $runs runs, $speed exec/s, cov: $coverage, ft: $features," \
        "corpus: $files files, $bytes bytes, workers: ${workers[$target]}"
}

status=0
declare -A weight # the workers of each running target, by the shell's job
busy() {
    local pid sum=0
    for pid in "${!weight[@]}"; do
        if kill -0 "$pid" 2>/dev/null; then
            sum=$((sum + weight[$pid]))
        else
            unset "weight[$pid]"
        fi
    done
    echo $sum
}
for target in "${targets[@]}"; do
    if [ ! -x "$build/fuzz/$target" ] || [ ! -d "$root/fuzz/corpus/$target" ]; then
        echo "run-fuzz: $target was not built or has no seed corpus" >&2
        status=1
        continue
    fi
    # A pool of `jobs` processes: wait for room before starting the next target.
    while [ $(($(busy) + workers[$target])) -gt "$jobs" ] && [ "$(busy)" -gt 0 ]; do
        wait -n
    done
    echo "== $target: $seconds s, ${workers[$target]} worker(s)"
    run "$target" &
    weight[$!]=${workers[$target]}
done
wait

for target in "${targets[@]}"; do
    dir=$work/$target
    [ -f "$dir/status" ] || continue
    if [ "$(cat "$dir/status")" != 0 ]; then
        echo "run-fuzz: $target found a problem:" >&2
        # The log of the worker that failed; all of them where none tells.
        shown=
        for log in "$dir"/log.*; do
            grep -qE 'ERROR|deadly signal|Test unit written' "$log" && tail -n 40 "$log" >&2 && shown=1
        done
        [ -n "$shown" ] || tail -n 40 "$dir"/log.* >&2
        mkdir -p "$root/build/fuzz-artifacts/$target"
        cp "$dir/artifacts/"* "$root/build/fuzz-artifacts/$target/" 2>/dev/null &&
            echo "run-fuzz: inputs kept in build/fuzz-artifacts/$target" >&2
        status=1
    fi
    report "$target"
    if [ -n "$keep" ]; then
        mkdir -p "$keep/$target"
        cp -r "$dir/corpus/." "$keep/$target/"
        for log in "$dir"/log.*; do
            cp "$log" "$keep/$target.${log##*/}"
        done
    fi
done
exit $status
