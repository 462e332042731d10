#!/usr/bin/env bash
# velorm-cli report on the demo world's flash module: the tab-separated table, the CSV file,
# and the exit codes and messages of refused readings.
set -euo pipefail
cli=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cli" demo --clock "2024-03-15 10:30" --out "$out" --settings "$out/Velorm.ini" >/dev/null
module=$out/Modules/07A1_1234
report=$(basename "$(ls "$module/Reports" | head -n 1)" .ini)
args=(--module "$module" --report "$report" --kind hour --settings "$out/Velorm.ini")

"$cli" report "${args[@]}" --from "2024-03-10 00:00" --to "2024-03-10 06:00" >"$out/table.tsv" 2>"$out/err"
python3 - "$out/table.tsv" <<'PY'
import sys
rows = open(sys.argv[1], encoding="utf-8").read().split("\n")
assert rows[-1] == "", "ends with a newline"
rows = [r.split("\t") for r in rows[:-1]]
assert len(rows) == 6 + 2, len(rows)
assert len({len(r) for r in rows}) == 1, "every row has every cell"
assert rows[1][0] == "10.03.24   00:00", rows[1][0]
assert any("," in cell for cell in rows[1][1:]), rows[1]
PY
test ! -s "$out/err"

# On a terminal the same table is aligned instead (no tabs, columns padded).
if command -v script >/dev/null; then
    printf -v line '%q ' "$cli" report "${args[@]}" --from "2024-03-10 00:00" --to "2024-03-10 06:00"
    script -qec "$line" /dev/null | tr -d '\r' >"$out/terminal.txt"
    grep -q "^10.03.24   00:00  [ 0-9]" "$out/terminal.txt"
    if grep -q $'\t' "$out/terminal.txt"; then echo "tabs on a terminal" >&2; exit 1; fi
fi

"$cli" report "${args[@]}" --from "2024-03-10 00:00" --to "2024-03-10 06:00" --csv "$out/t.csv" >/dev/null
head -c 3 "$out/t.csv" | od -An -tx1 | grep -q "ef bb bf"
grep -q "Итого;" "$out/t.csv"

# CSV with another separator and decimal mark, and XLSX, written together.
"$cli" report "${args[@]}" --from "2024-03-10 00:00" --to "2024-03-10 06:00" --csv "$out/dot.csv" \
    --separator , --decimal . --xlsx "$out/t.xlsx"
python3 - "$out/t.csv" "$out/dot.csv" <<'PY'
import sys
semi = open(sys.argv[1], encoding="utf-8-sig", newline="").read().split("\r\n")[1].split(";")
comma = open(sys.argv[2], encoding="utf-8-sig", newline="").read().split("\r\n")[1].split(",")
assert comma[0] == semi[0] and all("," not in c for c in comma), comma
assert [c.replace(",", ".") for c in semi[1:]] == comma[1:], (semi, comma)
PY
python3 - "$out/t.xlsx" <<'PY'
import re, sys, zipfile
book = zipfile.ZipFile(sys.argv[1])
sheet = book.read("xl/worksheets/sheet1.xml").decode()
styles = book.read("xl/styles.xml").decode()
shared = re.findall(r"<t[^>]*>([^<]*)</t>", book.read("xl/sharedStrings.xml").decode())
for text in ["Название контроллера:", "Заводской номер:", "1234", "Название отчета:", "Итого"]:
    assert text in shared, (text, shared)
cells = dict(re.findall(r'<c r="([A-Z]+[0-9]+)"([^>]*)(?:/>|>)', sheet))
values = dict(re.findall(r'<c r="([A-Z]+[0-9]+)"[^>]*><v>([^<]*)</v>', sheet))
formats = dict(re.findall(r'<numFmt numFmtId="([0-9]+)" formatCode="([^"]*)"/>', styles))
xfs = re.findall(r"<xf [^>]*/?>", styles.split("<cellXfs")[1])
def style(cell):
    found = re.search(r's="([0-9]+)"', cells[cell])
    return xfs[int(found.group(1))] if found else ""
# The table starts on row 6: titles, then 2024-03-10 00:00 as a date-time, values as numbers.
assert 't="s"' in cells["A6"] and 't="s"' not in cells["A7"], cells["A7"]
assert abs(float(values["A7"]) - 45361.0) < 1e-9, values["A7"]
date_format = formats[re.search(r'numFmtId="([0-9]+)"', style("A7")).group(1)]
assert date_format == "dd.mm.yy   hh:mm", date_format
assert 't="s"' not in cells["B7"] and float(values["B7"]) > 0, cells["B7"]
# The summary row is bold.
fonts = re.findall(r"<font>.*?</font>", styles.split("<fonts")[1], re.S)
assert "<b/>" in fonts[int(re.search(r'fontId="([0-9]+)"', style("B13")).group(1))]
PY

expect_code() {
    local code=$1 message=$2
    shift 2
    set +e
    "$cli" report "$@" >/dev/null 2>"$out/err"
    local got=$?
    set -e
    [ "$got" -eq "$code" ] || { echo "exit $got, expected $code for $*" >&2; exit 1; }
    grep -q "$message" "$out/err" || { cat "$out/err" >&2; exit 1; }
}
expect_code 7 "Дата начала периода" "${args[@]}" --from "2024-03-10 06:00" --to "2024-03-10 06:00"

# Input that cannot be used (65), outputs that cannot be written (74, nothing written), and a
# kind the report has no archive set up for (15).
period=(--from "2024-03-10 00:00" --to "2024-03-10 06:00")
expect_code 65 "settings file $out/none.ini does not exist" --settings "$out/none.ini" \
    --module "$module" --report "$report" "${period[@]}"
cp "$out/Velorm.ini" "$out/big.ini" && truncate -s 40M "$out/big.ini"
expect_code 65 "Не удалось прочитать файл настроек $out/big.ini: файл больше 32 МБ" \
    --settings "$out/big.ini" --module "$module" --report "$report" "${period[@]}"
expect_code 65 "the module has no report file nothing" --settings "$out/Velorm.ini" \
    --module "$module" --report nothing "${period[@]}"
expect_code 74 "directory $out/none does not exist" "${args[@]}" "${period[@]}" --csv "$out/none/t.csv"
expect_code 74 "$out is a directory" "${args[@]}" "${period[@]}" --csv "$out/t2.csv" --pdf "$out"
test ! -e "$out/t2.csv"
"$cli" report "${args[@]}" "${period[@]}" --csv "$out/both.csv" --pdf "$out/both.pdf"
grep -q "Итого;" "$out/both.csv"
head -c 5 "$out/both.pdf" | grep -q "%PDF-"
sed -i 's/^TypeD=1/TypeD=0/' "$module/Reports/$report.ini"
expect_code 15 "Данный тип архивов не настроен" --settings "$out/Velorm.ini" --module "$module" \
    --report "$report" --kind day "${period[@]}"
expect_code 11 "слишком большой диапазон" "${args[@]}" --from "2023-01-01 00:00" --to "2024-03-10 06:00"
expect_code 10 "Доступны архивы с" "${args[@]}" --from "2020-01-01 00:00" --to "2020-01-02 00:00"
rm "$module/07A1_1234.tsk"
expect_code 2 "Модуль не найден" "${args[@]}" --from "2024-03-10 00:00" --to "2024-03-10 06:00"
sed -i '/^VS=/d' "$module/07A1_1234.ini"
expect_code 3 "Связь не настроена" "${args[@]}" --from "2024-03-10 00:00" --to "2024-03-10 06:00"
expect_code 64 "report is required" --module "$module"
