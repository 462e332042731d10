#!/usr/bin/env bash
# Start-up of the desktop program against the smallest Qt window (bench/hello_window.cpp):
# "velorm --screenshot" on a demo world and "hello_window" each run from start to the picture
# of their first shown main window, offscreen, in pairs; prints the medians and the median
# ratio of the pairs (target <= 1.5).
#   bench/gui_start.sh [BUILD_DIR]    a build with the windows; build-bench by default
#   RUNS=n bench/gui_start.sh          n pairs (11 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
cmake --build "$build" -j"${JOBS:-2}" --target velorm velorm-cli hello_window >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export XDG_CONFIG_HOME=$out/profile QT_QPA_PLATFORM=offscreen
"$build/src/velorm-cli" demo --out "$out/world" \
    --settings "$XDG_CONFIG_HOME/Ambrisk/Velorm/Velorm.ini" >/dev/null

# Wall time of one run in microseconds; the run must succeed.
run_us() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>"$out/stderr" || { cat "$out/stderr" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

run_us "$build/bench/hello_window" "$out/hello.png" >/dev/null
run_us "$build/src/velorm" --screenshot "$out/velorm.png" >/dev/null
: >"$out/pairs"
for _ in $(seq "${RUNS:-11}"); do
    hello=$(run_us "$build/bench/hello_window" "$out/hello.png")
    velorm=$(run_us "$build/src/velorm" --screenshot "$out/velorm.png")
    echo "$hello $velorm" >>"$out/pairs"
done
hello=$(cut -d' ' -f1 "$out/pairs" | median)
velorm=$(cut -d' ' -f2 "$out/pairs" | median)
ratio=$(awk '{ print $2 / $1 }' "$out/pairs" | median)
awk -v h="$hello" -v v="$velorm" -v r="$ratio" -v n="${RUNS:-11}" 'BEGIN {
    printf "start to the first picture of the main window, medians of %d pairs (offscreen):\n", n
    printf "hello_window %.1f ms, velorm %.1f ms, ratio %.2f (median of the pairs; target <= 1.5)\n",
        h / 1000, v / 1000, r }'
