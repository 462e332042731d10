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

# Wall time of one run and its processor time (user and system, 10 ms steps), both in
# microseconds; the run must succeed.
run_us() {
    local start end
    start=$(date +%s%N)
    /usr/bin/time -o "$out/time" -f "%U %S" "$@" >/dev/null 2>"$out/stderr" ||
        { cat "$out/stderr" >&2; exit 1; }
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $(awk '{ print int(1e6 * ($1 + $2)) }' "$out/time")"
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
# Columns of the pairs: hello wall, hello processor, velorm wall, velorm processor.
column_median() { cut -d' ' -f"$1" "$out/pairs" | median; }
ratio=$(awk '{ print $3 / $1 }' "$out/pairs" | median)
awk -v h="$(column_median 1)" -v hp="$(column_median 2)" -v v="$(column_median 3)" \
    -v vp="$(column_median 4)" -v r="$ratio" -v n="${RUNS:-11}" 'BEGIN {
    printf "start to the first picture of the main window, medians of %d pairs (offscreen):\n", n
    printf "hello_window %.1f ms (processor %.0f ms), velorm %.1f ms (processor %.0f ms)\n",
        h / 1000, hp / 1000, v / 1000, vp / 1000
    printf "ratio %.2f wall (median of the pairs), %.2f processor (target <= 1.5)\n", r,
        (hp > 0 ? vp / hp : 0) }'
