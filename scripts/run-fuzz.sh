#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS each (default 10), each from a copy of its seed corpus in
# a temporary folder, so the corpora in the repository stay as they are. Builds the "fuzz" preset
# first. Exits non-zero when any target finds a crash, a leak, a timeout or runs out of memory.
set -u
seconds=${1:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz

cd "$root" || exit 2
if [ ! -f "$build/build.ninja" ]; then
    cmake --preset fuzz >/dev/null || exit 2
fi
cmake --build --preset fuzz || exit 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for corpus in "$root"/fuzz/corpus/*/; do
    target=$(basename "$corpus")
    binary=$build/fuzz/$target
    if [ ! -x "$binary" ]; then
        echo "run-fuzz: $target was not built" >&2
        status=1
        continue
    fi
    mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
    cp -r "$corpus". "$work/$target/corpus/"
    echo "== $target: $seconds s"
    if ! "$binary" "$work/$target/corpus" \
        -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=1048576 -timeout=20 \
        -artifact_prefix="$work/$target/artifacts/" -print_final_stats=1 \
        >"$work/$target/log" 2>&1; then
        echo "run-fuzz: $target found a problem:" >&2
        tail -n 40 "$work/$target/log" >&2
        mkdir -p "$root/build/fuzz-artifacts/$target"
        cp "$work/$target/artifacts/"* "$root/build/fuzz-artifacts/$target/" 2>/dev/null &&
            echo "run-fuzz: inputs kept in build/fuzz-artifacts/$target" >&2
        status=1
    else
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log")
        speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$target/log")
        coverage=$(grep -oE 'cov: [0-9]+' "$work/$target/log" | tail -n 1)
        echo "$target: ${runs:-?} runs, ${speed:-?} exec/s, ${coverage:-cov: ?}"
    fi
done
exit $status
