#!/usr/bin/env bash
# velorm-cli quick-save on the demo world: both modules (the controller answered by velorm-sim
# over UDP) with one line per report and the exit codes a cron job relies on, --period against
# a fixed clock, the choice of modules and reports, the trace file and refusals.
set -euo pipefail
cli=$1
sim=$2
source "$(dirname "$0")/../../scripts/lib/sim.sh"
out=$(mktemp -d)
trap '[ -n "${SIM_PID:-}" ] && kill "$SIM_PID" 2>/dev/null; wait 2>/dev/null; rm -rf "$out"' EXIT
"$cli" demo --clock "2024-03-15 10:30" --out "$out" --settings "$out/Velorm.ini" >/dev/null
start_velorm_sim "$sim" "$out/sim.log" --config "$out/velorm-sim.json" --udp 0
sed -i "s/^Port=.*/Port=$SIM_PORT/" "$out/Modules/07A1_5678/07A1_5678.ini"

fail() { echo "$*" >&2; exit 1; }
run() {
    set +e
    "$cli" quick-save "$@" >"$out/lines" 2>"$out/err"
    code=$?
    set -e
}

# The hourly form of both modules, with the exchange trace and the run's own time-out and
# repeats.
run --settings "$out/Velorm.ini" --kind hour --from "2024-03-14 00:00" --to "2024-03-14 12:00" \
    --out "$out/pdf" --trace "$out/trace.log" --report 00000001 --timeout 2 --repeats 1
[ "$code" -eq 0 ] || { cat "$out/err" >&2; fail "exit $code for every report"; }
[ "$(wc -l <"$out/lines")" -eq 2 ] || { cat "$out/lines" >&2; fail "one line per report"; }
while IFS=$'\t' read -r module name status text path; do
    [ "$status" = 16 ] && [ "$text" = "Успешно" ] || fail "$module $name: $status $text"
    [ -f "$path" ] && [ "$(dirname "$path")" = "$out/pdf" ] || fail "no file $path"
done <"$out/lines"
hourly="$out/pdf/Часовая ведомость ЦТП-4 ул. Лесная, 5 (5678) 14.03.24   00_00 - 14.03.24   11_00.pdf"
grep -qF "07A1_5678	Часовая ведомость	16	Успешно	$hourly" "$out/lines"
pdftotext -layout "$hourly" - |
    grep -q "14.03.24 *11:00"
grep -q ">> " "$out/trace.log"

# Run again: the files are there, nothing is replaced, and cron sees a failure.
run --settings "$out/Velorm.ini" --kind hour --from "2024-03-14 00:00" --to "2024-03-14 12:00" \
    --out "$out/pdf" --report 07A1_5678/00000001
[ "$code" -eq 1 ] || fail "exit $code with the file there"
[ "$(cut -f3,4 "$out/lines")" = "14	Файл уже существует" ] || fail "$(cat "$out/lines")"

# Yesterday's daily report of the flash module by the fixed clock; the controller module's
# report is not set up for days.
VELORM_CLI_NOW="2024-03-15 10:30" run --reports-dir "$out/Reports" --modules-dir "$out/Modules" \
    --db "$out/BD-Zemra" --kind day --period previous-day --out "$out/daily" \
    --report 07A1_1234/00000002
[ "$code" -eq 0 ] || { cat "$out/err" >&2; fail "exit $code for yesterday"; }
[ "$(wc -l <"$out/lines")" -eq 1 ] || fail "$(cat "$out/lines")"
pdftotext -layout "$(grep "Суточная" "$out/lines" | cut -f5)" - | grep -q "^14.03.2024  *3,497 "
VELORM_CLI_NOW="2024-03-15 10:30" run --settings "$out/Velorm.ini" --kind day \
    --period previous-day --out "$out/daily" --module 07A1_5678
[ "$code" -eq 1 ] || fail "exit $code for reports not set up for days"
[ "$(cut -f3 "$out/lines" | sort -u)" = 15 ] || fail "$(cat "$out/lines")"

# The previous hour of the controller, one report chosen by module and name.
VELORM_CLI_NOW="2024-03-14 12:20" run --settings "$out/Velorm.ini" --kind hour \
    --period previous-hour --out "$out/hour" --report 07A1_5678/00000001.ini
[ "$code" -eq 0 ] || { cat "$out/err" >&2; fail "exit $code for the previous hour"; }
grep -q "14.03.24   11_00 - 14.03.24   11_00.pdf$" "$out/lines" || fail "$(cat "$out/lines")"

# Refusals: a name that matches nothing, no period, a bad period name, two periods.
run --settings "$out/Velorm.ini" --kind hour --period previous-hour --out "$out/x" --module 0B12_0001
[ "$code" -eq 65 ] && grep -q "0B12_0001" "$out/err" || fail "exit $code for an unknown module"
run --settings "$out/Velorm.ini" --kind hour --out "$out/x"
[ "$code" -eq 64 ] || fail "exit $code without a period"
run --settings "$out/Velorm.ini" --kind hour --period yesterday --out "$out/x"
[ "$code" -eq 64 ] || fail "exit $code for an unknown period"
run --settings "$out/Velorm.ini" --kind hour --period previous-day --from "2024-03-14 00:00" \
    --to "2024-03-14 12:00" --out "$out/x"
[ "$code" -eq 64 ] || fail "exit $code for --period with --from"
run --settings "$out/Velorm.ini" --kind hour --period previous-hour --out "$out/x" --timeout 11
[ "$code" -eq 64 ] || fail "exit $code for a time-out above 10"
[ ! -e "$out/x" ] || fail "a refused run wrote files"
