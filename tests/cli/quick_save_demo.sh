#!/usr/bin/env bash
# velorm-cli quick-save on the demo world: both modules (the controller answered by velorm-sim
# over UDP) with one time-stamped line per report, a summary line and the exit codes a cron job
# relies on (the crontab line of the help run twice), --period against a fixed clock, the choice
# of modules and reports, --overwrite, the trace file and refusals.
set -euo pipefail
cli=$1
sim=$2
source "$(dirname "$0")/../../scripts/lib/sim.sh"
out=$(mktemp -d)
trap '[ -n "${SIM_PID:-}" ] && kill "$SIM_PID" 2>/dev/null; wait 2>/dev/null; rm -rf "$out"' EXIT
"$cli" demo --clock "2024-03-15 10:30" --out "$out" --settings "$out/Velorm.ini" >/dev/null
start_velorm_sim "$sim" "$out/sim.log" --config "$out/velorm-sim.json" --udp 0
sed -i "s/^Port=.*/Port=$SIM_PORT/" "$out/Modules/07A1_5678/07A1_5678.ini"
# A second simulator on the port in use is refused instead of sharing its requests.
set +e
timeout 5 "$sim" --config "$out/velorm-sim.json" --udp "$SIM_PORT" >"$out/second" 2>&1
code=$?
set -e
[ "$code" -eq 1 ] && [ "$(cat "$out/second")" = "velorm-sim: socket: Address already in use" ] ||
    { echo "second simulator: exit $code: $(cat "$out/second")" >&2; exit 1; }

fail() { echo "$*" >&2; exit 1; }
stamp="[0-9]\{4\}-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]"$'\t'
# Runs quick-save; $out/all is its output, $out/lines the report lines without their time
# stamps, $out/total the counts of the summary line.
run() {
    set +e
    "$cli" quick-save "$@" >"$out/all" 2>"$out/err"
    code=$?
    set -e
    if [ -s "$out/all" ]; then
        grep -vq "^$stamp" "$out/all" && fail "a line without its time stamp: $(cat "$out/all")"
        sed "s/^$stamp//" "$out/all" | grep -v "^total"$'\t' >"$out/lines" || true
        sed -n "s/^${stamp}total\t//p" "$out/all" >"$out/total"
    else
        : >"$out/lines"
        : >"$out/total"
    fi
}

# The hourly form of both modules, with the exchange trace and the run's own time-out and
# repeats.
run --settings "$out/Velorm.ini" --kind hour --from "2024-03-14 00:00" --to "2024-03-14 12:00" \
    --out "$out/pdf" --trace "$out/trace.log" --report 00000001 --timeout 2 --repeats 1
[ "$code" -eq 0 ] || { cat "$out/err" >&2; fail "exit $code for every report"; }
[ "$(wc -l <"$out/lines")" -eq 2 ] || { cat "$out/all" >&2; fail "one line per report"; }
[ "$(cat "$out/total")" = "saved 2, kept 0, skipped 0, failed 0" ] || fail "$(cat "$out/all")"
while IFS=$'\t' read -r verdict module name status text path; do
    [ "$verdict $status" = "saved 16" ] && [ "$text" = "Успешно" ] ||
        fail "$module $name: $verdict $status $text"
    [ -f "$path" ] && [ "$(dirname "$path")" = "$out/pdf" ] || fail "no file $path"
done <"$out/lines"
hourly="$out/pdf/Часовая ведомость ЦТП-4 ул. Лесная, 5 (5678) 14.03.24   00_00 - 14.03.24   11_00.pdf"
grep -qF "saved	07A1_5678	Часовая ведомость	16	Успешно	$hourly" "$out/lines"
pdftotext -layout "$hourly" - |
    grep -q "14.03.24 *11:00"
grep -q ">> " "$out/trace.log"

# Run again: the file is there and kept, which is no failure; --overwrite replaces it.
run --settings "$out/Velorm.ini" --kind hour --from "2024-03-14 00:00" --to "2024-03-14 12:00" \
    --out "$out/pdf" --report 07A1_5678/00000001
[ "$code" -eq 0 ] || fail "exit $code with the file there"
[ "$(cut -f1,4,5 "$out/lines")" = "kept	14	Файл уже существует" ] || fail "$(cat "$out/all")"
[ "$(cat "$out/total")" = "saved 0, kept 1, skipped 0, failed 0" ] || fail "$(cat "$out/all")"
echo old >"$hourly"
run --settings "$out/Velorm.ini" --kind hour --from "2024-03-14 00:00" --to "2024-03-14 12:00" \
    --out "$out/pdf" --report 07A1_5678/00000001 --overwrite
[ "$code" -eq 0 ] && [ "$(cut -f1 "$out/lines")" = saved ] || fail "exit $code: $(cat "$out/all")"
pdftotext -layout "$hourly" - | grep -q "14.03.24 *11:00" || fail "not replaced"
[ -z "$(find "$out/pdf" -name '.*tmp*')" ] || fail "a temporary file is left"

# Yesterday's daily report of the flash module by the fixed clock; the controller module's
# report is not set up for days.
VELORM_CLI_NOW="2024-03-15 10:30" run --reports-dir "$out/Reports" --modules-dir "$out/Modules" \
    --db "$out/BD-Zemra" --kind day --period previous-day --out "$out/daily" \
    --report 07A1_1234/00000002
[ "$code" -eq 0 ] || { cat "$out/err" >&2; fail "exit $code for yesterday"; }
[ "$(wc -l <"$out/lines")" -eq 1 ] || fail "$(cat "$out/all")"
pdftotext -layout "$(grep "Суточная" "$out/lines" | cut -f6)" - | grep -q "^14.03.2024  *3,497 "
# Forms without daily archives are skipped, which is no failure either.
VELORM_CLI_NOW="2024-03-15 10:30" run --settings "$out/Velorm.ini" --kind day \
    --period previous-day --out "$out/daily" --module 07A1_5678
[ "$code" -eq 0 ] || fail "exit $code for reports not set up for days"
[ "$(cut -f1,4 "$out/lines" | sort -u)" = "skipped	15" ] || fail "$(cat "$out/all")"
grep -q "^saved 0, kept 0, skipped [1-9][0-9]*, failed 0$" "$out/total" || fail "$(cat "$out/all")"

# The crontab line of --help, run twice by the same clock over the demo world in a HOME of its
# own: both runs exit 0, the second keeps what the first saved.
cron=$("$cli" quick-save --help | sed -n 's/^  15 0 \* \* \* velorm-cli quick-save \(.*\) >>.*/\1/p')
[ -n "$cron" ] || fail "no crontab line in quick-save --help"
home="$out/home"
settings="$home/.config/Ambrisk/Velorm/Velorm.ini"
mkdir -p "$(dirname "$settings")"
sed "s|^Port=.*|Port=$SIM_PORT|" "$out/Velorm.ini" >"$settings"
args=()
for word in $cron; do
    [ "$word" = /srv/reports ] && word="$out/cron"
    args+=("$word")
done
for pass in first second; do
    HOME="$home" VELORM_CLI_NOW="2024-03-15 10:30" run "${args[@]}"
    [ "$code" -eq 0 ] || { cat "$out/all" "$out/err" >&2; fail "exit $code on the $pass run"; }
done
grep -q "^saved 0, kept [1-9][0-9]*, skipped [1-9][0-9]*, failed 0$" "$out/total" ||
    fail "second run: $(cat "$out/all")"
[ "$(cut -f1 "$out/lines" | sort -u)" = "kept
skipped" ] || fail "second run: $(cat "$out/all")"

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
# An --out folder that cannot be written is refused before anything is read.
run --settings "$out/Velorm.ini" --kind hour --period previous-hour --out /proc/velorm \
    --report 07A1_5678/00000001 --trace "$out/refused.log"
[ "$code" -eq 74 ] && grep -q "^velorm-cli quick-save: --out: " "$out/err" || fail "exit $code: $(cat "$out/err")"
[ ! -s "$out/all" ] && ! grep -q ">> " "$out/refused.log" 2>/dev/null || fail "read before refusing"

# The controller gone: its report fails and nothing could be read, a code of its own.
kill "$SIM_PID"
wait "$SIM_PID" 2>/dev/null || true
SIM_PID=""
run --settings "$out/Velorm.ini" --kind hour --from "2024-03-14 00:00" --to "2024-03-14 12:00" \
    --out "$out/none" --report 07A1_5678/00000001
[ "$code" -eq 69 ] || fail "exit $code with no controller: $(cat "$out/all")"
[ "$(cut -f1 "$out/lines")" = failed ] || fail "$(cat "$out/all")"
[ "$(cat "$out/total")" = "saved 0, kept 0, skipped 0, failed 1" ] || fail "$(cat "$out/all")"
