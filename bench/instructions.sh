#!/bin/sh
# Instructions per measured frame of a kit frame benchmark, counted by callgrind (exact and
# repeatable, unlike wall time on a shared machine). Needs a Release (or RelWithDebInfo) build.
#   bench/instructions.sh build/rel/bench/bench_kit 'BM_FrameOfCrowd/1000' [frames]
set -eu
binary=$1
filter=$2
frames=${3:-60}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
KESTREL_BENCH_FRAMES=$frames valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
    --toggle-collect='*MeasuredFrame*' "$binary" --benchmark_filter="^$filter(/|\$)" >"$out/log" 2>&1 ||
    { cat "$out/log"; exit 1; }
total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p;s/^summary: *\([0-9]*\).*/\1/p' "$out/callgrind.out" | head -n 1)
echo "$filter: $((total / frames)) instructions per frame ($frames frames)"
