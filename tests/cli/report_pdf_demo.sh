#!/usr/bin/env bash
# velorm-cli report --pdf on the demo world's flash module: an A4 blank with the title, header,
# table and signature lines; then with the numbering column, the module lines and a stored
# special header with a merged cell.
set -euo pipefail
cli=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cli" demo --clock "2024-03-15 10:30" --out "$out" --settings "$out/Velorm.ini" >/dev/null
module=$out/Modules/07A1_1234
report_file=$(ls "$module/Reports" | head -n 1)
report=$(basename "$report_file" .ini)
args=(--module "$module" --report "$report" --kind hour --settings "$out/Velorm.ini"
      --from "2024-03-10 00:00" --to "2024-03-10 06:00")

expect_text() {
    local text
    text=$(pdftotext -layout "$1" -)
    shift
    for piece in "$@"; do
        grep -qF -- "$piece" <<<"$text" || { echo "missing: $piece" >&2; echo "$text" >&2; exit 1; }
    done
}

"$cli" report "${args[@]}" --pdf "$out/blank.pdf"
info=$(pdfinfo "$out/blank.pdf")
grep -q "Pages: *1$" <<<"$info"
grep -q "595.276 x 841.89 pts (A4)" <<<"$info"
expect_text "$out/blank.pdf" "Ведомость учета тепловой энергии за час" \
    "Потребитель: ООО \"Тепловые сети\"" "Теплосчетчик: Zemra-107" "Q, Гкал" "T1, °C" "T2, °C" \
    "10.03.24" "05:00" "Итого" "Ответственный за учет:" "Представитель теплоснабжающей"

# The same blank as a prepared-report file for the preview: the pages and texts of the PDF.
"$cli" report "${args[@]}" --frp "$out/blank.frp"
python3 - "$out/blank.frp" <<'PY'
import json, sys
report = json.load(open(sys.argv[1], encoding="utf-8"))
assert report["format"] == "velorm-frp" and len(report["pages"]) == 1, report.get("format")
texts = " ".join(item["text"] for item in report["pages"][0]["items"])
for piece in ("Ведомость учета тепловой энергии за час", "Итого", "Ответственный за учет:"):
    assert piece in texts, piece
PY

# Numbering column, module lines and a special header stored without the numbering column.
sed -i 's/^\[Report\]/[Report]\nExtraCol=1\nExtraTHeader=1\nZavN=1\nTipM=1/' \
    "$module/Reports/$report_file"
mkdir -p "$module/Reports/THead"
cp "$(dirname "$0")/../../data/examples/two-row-heading.ini" "$module/Reports/THead/${report}TabHead.ini"
"$cli" report "${args[@]}" --pdf "$out/special.pdf"
expect_text "$out/special.pdf" "№" "Дата и час" "Тепло, Гкал" "Температура, °C" "подача" "обратка" \
    "Тип модуля: 07A1" "Заводской номер: 1234"
if pdftotext "$out/special.pdf" - | grep -q "Q, Гкал"; then
    echo "the plain column titles are printed instead of the special header" >&2
    exit 1
fi

# An unwritable target: an error, nothing under the name.
mkdir "$out/taken.pdf"
if "$cli" report "${args[@]}" --pdf "$out/taken.pdf/x/y.pdf" 2>"$out/err"; then
    echo "writing into a missing directory succeeded" >&2
    exit 1
fi
grep -q "velorm-cli report:" "$out/err"
test ! -e "$out/taken.pdf/x"
