#!/usr/bin/env bash
# velorm-cli as a new user meets it, in a throw-away HOME: every command line of the table
# exits with its code and the first line on standard error starts with its words (the
# settings file that is missing or sets nothing, files that are not what a command reads, a
# controller that gives no answer, outputs that cannot be written), and a refused command line
# leaves nothing behind.
set -euo pipefail
cli=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export HOME="$out/home"
mkdir -p "$HOME"
default="$HOME/.config/Ambrisk/Velorm/Velorm.ini"
"$cli" demo --clock "2024-03-15 10:30" --out "$out/demo" --settings "$out/demo/Velorm.ini" >/dev/null
: >"$out/empty.ini"
head -c 400 "$cli" >"$out/garbage.ini"
printf 'root:x:0:0:root:/root:/bin/bash\n' >"$out/passwd"
demo=(--settings "$out/demo/Velorm.ini")
period=(--from "2024-03-14 00:00" --to "2024-03-14 03:00")
long="$out/$(printf 'x%.0s' $(seq 300)).pdf"

while IFS='|' read -r code message args; do
    eval "message=\"$message\""
    set +e
    eval "\"$cli\" $args" >"$out/stdout" 2>"$out/err"
    got=$?
    set -e
    [ "$got" -eq "$code" ] || { echo "exit $got, not $code, for $args:" >&2; cat "$out/err" >&2; exit 1; }
    head -n 1 "$out/err" | grep -qF -- "$message" ||
        { echo "for $args: $(cat "$out/err")" >&2; exit 1; }
    [ "$code" -eq 0 ] || [ ! -s "$out/stdout" ] || { echo "output for $args" >&2; exit 1; }
    grep -qv "^velorm-cli " "$out/err" && { echo "unprefixed line for $args: $(cat "$out/err")" >&2; exit 1; }
    true
done <<'CASES'
65|velorm-cli report: settings file $default does not exist, so there is no modules directory; make a demo world with|report --module 07A1_1234 --report 00000001 "${period[@]}"
65|velorm-cli module list: settings file $default does not exist|module list
65|velorm-cli quick-save: settings file $default does not exist|quick-save --kind day --period previous-day --out "$out/q"
65|velorm-cli report: settings file $out/empty.ini sets no modules directory|report --settings "$out/empty.ini" --module 07A1_1234 --report 00000001 "${period[@]}"
65|velorm-cli module list: settings file $out/garbage.ini sets no modules directory|module list --settings "$out/garbage.ini"
65|velorm-cli import: settings file $default does not exist, so there is no report-forms directory|import --from "$out/demo/OldReports"
65|velorm-cli report: settings file $out/nosuch.ini does not exist|report --settings "$out/nosuch.ini" --module 07A1_1234 --report 00000001 "${period[@]}"
65|velorm-cli inspect: cannot read nosuch|inspect tsk nosuch
65|velorm-cli inspect: $out/passwd is not a task-queue file|inspect tsk "$out/passwd"
65|velorm-cli inspect: $out/demo/Velorm.ini is not a task-queue file|inspect tsk "$out/demo/Velorm.ini" --db "$out/demo/BD-Zemra"
65|velorm-cli inspect: cannot read nosuch|inspect alg nosuch
65|velorm-cli inspect: cannot read nosuch|inspect mod nosuch --json
65|velorm-cli module new: $out/passwd is not a task-queue file|module new "${demo[@]}" --from-tsk "$out/passwd" --factory 1234
74|velorm-cli demo: $out/demo is not empty; give --force|demo --out "$out/demo"
74|velorm-cli demo: cannot write into /proc|demo --out "$out/world" --settings /proc/velorm/Velorm.ini
74|velorm-cli report: cannot write $long: the file name is longer than|report "${demo[@]}" --module 07A1_1234 --report 00000001 "${period[@]}" --csv "$out/ok.csv" --pdf "$long"
74|velorm-cli report: directory $out/t.xlsx does not exist|report "${demo[@]}" --module 07A1_1234 --report 00000001 "${period[@]}" --xlsx "$out/t.xlsx/x.xlsx"
6|velorm-cli report: Модуль не найден|report "${demo[@]}" --module 07A1_5678 --report 00000001 "${period[@]}"
CASES

# The controller that gave no answer is named beside the program's own message.
set +e
"$cli" report "${demo[@]}" --module 07A1_5678 --report 00000001 "${period[@]}" 2>"$out/err"
set -e
grep -qx "velorm-cli report: нет ответа от 127.0.0.1:47011" "$out/err" || { cat "$out/err" >&2; exit 1; }
[ ! -e "$out/q" ] && [ ! -e "$out/world" ] && [ ! -e "$out/ok.csv" ] || { echo "a refused run wrote some of its output" >&2; exit 1; }
[ "$(ls "$out/demo/Modules")" = "$(printf '07A1_1234\n07A1_5678')" ] || { echo "a refused module new made a module" >&2; exit 1; }
