#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/) and runs every one of them.
#   bench/run.sh           JOBS=n bench/run.sh to build with n jobs (2 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELORM_BUILD_UI=ON >/dev/null
cmake --build build-bench -j"${JOBS:-2}" --target benchmarks
for bench in build-bench/bench/*_bench; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench"
done

# Whole processes: velorm-cli report --csv on the demo world's flash module at 750, 1,500 and
# 2,999 hourly rows against the program's own start-up (velorm-cli --version); medians of 5.
# The per-row figures leave the start-up out.
cli=build-bench/src/velorm-cli
cmake --build build-bench -j"${JOBS:-2}" --target velorm-cli
demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
"$cli" demo --out "$demo" --settings "$demo/Velorm.ini" --clock "2024-03-14 00:00" >/dev/null
module=$demo/Modules/07A1_1234
report=$(basename "$(ls "$module/Reports" | head -n 1)" .ini)
# Median wall time in milliseconds and the largest peak memory in KiB of 5 runs of a command.
median_run() {
    local times=() peak=0 start end kib
    for _ in 1 2 3 4 5; do
        start=$(date +%s%N)
        kib=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1)
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
        [ "$kib" -gt "$peak" ] && peak=$kib
    done
    local median
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
    echo "$((median / 1000)).$(printf '%03d' $((median % 1000))) $peak"
}
echo "== velorm-cli report --csv (whole process, wall clock on a shared machine)"
read -r startup startup_kib < <(median_run "$cli" --version)
echo "velorm-cli --version: ${startup} ms, peak ${startup_kib} KiB"
for rows in 750 1500 2999; do
    to="2024-03-14 00:00"
    from=$(date -u -d "$to UTC - $rows hours" "+%Y-%m-%d %H:%M")
    read -r ms kib < <(median_run "$cli" report --module "$module" --report "$report" --kind hour \
        --settings "$demo/Velorm.ini" --from "$from" --to "$to" --csv "$demo/t.csv")
    awk -v r="$rows" -v ms="$ms" -v s="$startup" -v kib="$kib" -v base="$startup_kib" 'BEGIN {
        printf "report --csv %4d rows: %.1f ms (%.1f us per row), %.2f x start-up (target <= 3); peak %d KiB (%.2f KiB per row above start-up)\n",
            r, ms, 1000 * (ms - s) / r, ms / s, kib, (kib - base) / r }'
done

# Start-up of the desktop program against the smallest Qt window.
echo "== velorm start-up (bench/gui_start.sh)"
bench/gui_start.sh build-bench
