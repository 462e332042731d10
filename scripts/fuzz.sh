#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a bounded time;
# any crash, leak or sanitizer report fails the script. Each target starts from its corpus in
# build-fuzz/corpus/ (an empty one with --runs) and the seeds written at build time into
# build-fuzz/fuzz/seeds/.
#   scripts/fuzz.sh [SECONDS]     (20 seconds per target by default; 600 for a deeper look)
#   scripts/fuzz.sh --runs N      (N inputs per target from a fixed random seed: the same inputs
#                                  on every run of the same code, so a gate passes or fails alike;
#                                  a target slower than N inputs in VELORM_FUZZ_CAP seconds, 40 by
#                                  default, stops there, so one slow reader cannot hold the gate)
# Each target's output is kept in build-fuzz/logs/<target>.log; the script ends with a table of
# the inputs each target ran and its inputs per second.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh

if [ "${1:-}" = --runs ]; then
    [ -n "${2:-}" ] || { echo "usage: scripts/fuzz.sh [SECONDS | --runs N]" >&2; exit 64; }
    bound=(-runs="$2" -seed=1 -max_total_time="${VELORM_FUZZ_CAP:-40}")
    what="$2 runs"
    corpora=build-fuzz/corpus-runs
    rm -rf "$corpora"
else
    bound=(-max_total_time="${1:-20}")
    what="${1:-20}s"
    corpora=build-fuzz/corpus
fi
install_packages
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVELORM_FUZZ=ON -DVELORM_BUILD_UI=OFF
targets=()
for source in fuzz/fuzz_*.cpp; do
    [ "$source" = fuzz/fuzz_db.cpp ] || targets+=("$(basename "$source" .cpp)")
done
cmake --build build-fuzz -j"${VELORM_JOBS:-2}" --target "${targets[@]}" fuzz_seeds
logs=build-fuzz/logs
mkdir -p "$logs"
summary=()
for t in "${targets[@]}"; do
    corpus=$corpora/$t
    seeds=build-fuzz/fuzz/seeds/$t
    mkdir -p "$corpus"
    # Room for the largest seed, so that no seed reaches the target cut short.
    max_len=65536
    if [ -d "$seeds" ]; then
        largest=$(find "$seeds" -type f -printf '%s\n' | sort -n | tail -1)
        [ "${largest:-0}" -le "$max_len" ] || max_len=$largest
    fi
    echo "== $t ($what)"
    started=$(date +%s.%N)
    build-fuzz/fuzz/$t "${bound[@]}" -rss_limit_mb=2048 -max_len="$max_len" \
        -print_final_stats=1 "$corpus" $(ls -d "$seeds" 2>/dev/null) 2>&1 | tee "$logs/$t.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$t.log")
    # libFuzzer rounds its own figure down to whole seconds; this one uses the wall clock.
    speed=$(awk -v runs="${runs:-0}" -v from="$started" -v to="$(date +%s.%N)" \
        'BEGIN { printf "%.0f", runs / (to - from) }')
    summary+=("$(printf '%-26s %12s %10s' "$t" "${runs:-?}" "$speed")")
done
echo
printf '%-26s %12s %10s\n' target inputs inputs/s
printf '%s\n' "${summary[@]}"
