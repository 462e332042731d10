#!/usr/bin/env bash
# Batch commands killed right after each file or directory they put in place (by the kill hook,
# loaded with LD_PRELOAD), then run again: the rerun succeeds and the world ends exactly as an
# uninterrupted run leaves it, with no file imported twice, no module half made and nothing
# left over from the killed run.
set -euo pipefail
cli=$1
hook=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
base=$out/base
"$cli" demo --clock "2024-03-15 10:30" --out "$base" --settings "$base/Velorm.ini" >/dev/null

# run WORLD ARGS...: the command on a copy of the demo world.
run() {
    local world=$1
    shift
    "$cli" "$@" --settings "$world/Velorm.ini" --modules-dir "$world/Modules" \
        --reports-dir "$world/Reports" --db "$base/BD-Zemra.zip" >/dev/null 2>"$out/err"
}

# same PATH WORLD...: whether PATH (relative to a world) is the same in the first world as in
# one of the others (absent in both counts as the same).
same() {
    local path=$1 first=$2
    shift 2
    for other in "$@"; do
        if [ ! -e "$first/$path" ] && [ ! -e "$other/$path" ]; then return 0; fi
        diff -r "$first/$path" "$other/$path" >/dev/null 2>&1 && return 0
    done
    return 1
}

# check NAME WHOLE ARGS...: the uninterrupted run, then for N = 1, 2, … a run killed after its
# Nth rename followed by a plain rerun, until a run gets through N renames without being killed.
# WHOLE, when not empty, is a directory (relative to the world) that a killed run must leave
# as it was or as the uninterrupted run leaves it, never in between.
check() {
    local name=$1 whole=$2
    shift 2
    rm -rf "$out/reference"
    cp -a "$base" "$out/reference"
    run "$out/reference" "$@" || { echo "$name: the uninterrupted run failed" >&2; exit 1; }
    local n=1 code
    while :; do
        rm -rf "$out/trial"
        cp -a "$base" "$out/trial"
        set +e
        VELORM_KILL_AFTER_RENAMES=$n LD_PRELOAD=$hook \
            ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
            run "$out/trial" "$@"
        code=$?
        set -e
        [ "$code" -eq 137 ] || break
        [ -z "$whole" ] || same "$whole" "$out/trial" "$base" "$out/reference" ||
            { echo "$name: killed after rename $n, $whole is neither old nor new" >&2; exit 1; }
        run "$out/trial" "$@" || { echo "$name: the rerun after kill $n failed" >&2; cat "$out/err" >&2; exit 1; }
        diff -r "$out/reference" "$out/trial" >&2 ||
            { echo "$name: killed after rename $n, the rerun differs" >&2; exit 1; }
        n=$((n + 1))
    done
    [ "$code" -eq 0 ] || { echo "$name: exit $code with the hook" >&2; exit 1; }
    [ "$n" -gt 2 ] || { echo "$name: the hook stopped nothing" >&2; exit 1; }
}

check import "" import --from "$base/OldReports" --recursive --module 07A1_5678
check "new module" Modules/07A1_0A0B module new --from-tsk "$base/Modules/07A1_1234/07A1_1234.tsk" \
    --factory 0A0B --name "Котельная" --yes
check "module replaced" Modules/07A1_1234 module new --from-tsk "$base/Modules/07A1_5678/07A1_5678.tsk" \
    --factory 1234 --name "Другой" --yes
check "flash module saved" Modules/07A1_1234 module flash "$base/Flash" --save 1234 --name "Котельная" --yes
