#!/usr/bin/env bash
# velorm-cli assign over the demo world: the assignment table, changes applied in order and
# saved as the link window saves them, own texts, and the refusals.
set -euo pipefail
cli=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cli" demo --out "$out" --settings "$out/Velorm.ini" >/dev/null
settings=(--settings "$out/Velorm.ini")
file=$out/Modules/07A1_1234/Reports/00000002.ini

# The daily form of the flash module: its daily columns assigned, the other kinds not.
table=$("$cli" assign --module 07A1_1234 --report 00000002 --show "${settings[@]}")
echo "$table" | grep -q "^Суточные архивы  2   M, т     0102      Суточный архив"
echo "$table" | grep -q "^Месячные архивы  4   T2, °C   -"
# One parameter number serves the hourly, daily and monthly tasks: all three stay assigned.
"$cli" assign --module 07A1_1234 --report 00000002 --set hour:1=0101 --set month:1=0101 \
    "${settings[@]}" >/dev/null
table=$("$cli" assign --module 07A1_1234 --report 00000002 --show "${settings[@]}")
for kind in "Часовые архивы   1   Q, Гкал  0101      Часовой архив" \
    "Суточные архивы  1   Q, Гкал  0101      Суточный архив" \
    "Месячные архивы  1   Q, Гкал  0101      Месячный архив"; do
    echo "$table" | grep -q "^$kind"
done

# Changes in the order given; the file is saved only without --show.
before=$(md5sum <"$file")
"$cli" assign --module 07A1_1234 --report 00000002 --clear month --show "${settings[@]}" |
    grep -q "^Месячные архивы  1   Q, Гкал  -"
[ "$(md5sum <"$file")" = "$before" ]
saved=$("$cli" assign --module "$out/Modules/07A1_1234" --report 00000002.ini --clear month \
    --set day:2=0104 --clear hour:1 --set hour:1=0103 --set day:3=0101 --clear day:3 \
    --title "Ведомость котельной" --footer-file <(printf 'Инженер ____\r\nМ.П.\n') \
    "${settings[@]}")
[ "$saved" = "$file" ]
grep -q "^TypeM=0" "$file"
grep -q "^TypeH=1" "$file"
grep -q "^Title=Ведомость котельной" "$file"
[ "$(grep -c "ArchiveM" "$file")" = 0 ]
sed -n '/^\[Id_1\]/,/^\[/p' "$file" | grep -q "^ArchiveH=0103"
sed -n '/^\[Id_2\]/,/^\[/p' "$file" | grep -q "^ArchiveD=0104"
[ "$(sed -n '/^\[Id_3\]/,/^\[/p' "$file" | grep -c "^ArchiveD")" = 0 ]
sed -n '/^\[Footer\]/,/^\[/p' "$file" | grep -q "^1=М.П."
# The view window's appearance settings are kept.
sed -n '/^\[Id_1\]/,/^\[/p' "$file" | grep -q "^ColWidth=80"
grep -q "^\[TitleOpt\]" "$file"
# The report now reads through its new assignments.
"$cli" assign --module 07A1_1234 --report 00000002 --show "${settings[@]}" |
    grep -q "^Часовые архивы   1   Q, Гкал  0103"

# An empty own title leaves the form's title in use; "только пустые" keeps what is assigned.
"$cli" assign --module 07A1_1234 --report 00000002 --title "" --auto hour --only-empty \
    "${settings[@]}" >/dev/null
[ "$(grep -c "^Title=" "$file")" = 0 ]
sed -n '/^\[Id_1\]/,/^\[/p' "$file" | grep -q "^ArchiveH=0103"

# Refusals: nothing is saved.
before=$(md5sum <"$file")
status=0
"$cli" assign --module 07A1_1234 --report 00000002 --set day:2=0999 "${settings[@]}" \
    2>"$out/err" || status=$?
[ "$status" = 1 ]
grep -q "parameter 0999 is not an archive parameter" "$out/err"
status=0
"$cli" assign --module 07A1_1234 --report 00000002 --set day:77=0101 "${settings[@]}" \
    2>"$out/err" || status=$?
[ "$status" = 1 ]
grep -q "no column with ID 77" "$out/err"
[ "$(md5sum <"$file")" = "$before" ]
status=0
"$cli" assign --module 07A1_1234 --report 99 "${settings[@]}" 2>"$out/err" || status=$?
[ "$status" = 65 ]
status=0
"$cli" assign --module 07A1_1234 --report 00000002 --set week:1=0101 "${settings[@]}" \
    2>"$out/err" || status=$?
[ "$status" = 64 ]
status=0
"$cli" assign --module 07A1_1234 --report 00000002 --only-empty "${settings[@]}" \
    2>"$out/err" || status=$?
[ "$status" = 64 ]
echo ok
