#!/usr/bin/env bash
# velorm-cli report --chart, --gaps and --require-complete on the demo world's flash module:
# an SVG with one series per column and the missing hours shaded, the completeness lines, and
# the refusals (unknown or non-numeric columns, no data rows, an unwritable chart).
set -euo pipefail
cli=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cli" demo --clock "2024-03-15 10:30" --out "$out" --settings "$out/Velorm.ini" >/dev/null
args=(--settings "$out/Velorm.ini" --module 07A1_1234 --report 00000001 --kind hour)
# The archives end at 15.03.2024 10:00: the last four hours of this period have no values.
period=(--from "2024-03-14 12:00" --to "2024-03-15 14:00")

# SVG (cairo writes colours as percentages): one stroke colour per series from the palette,
# and one shaded run of empty rows (its rectangle and its legend swatch).
"$cli" report "${args[@]}" "${period[@]}" --chart "$out/all.svg" --csv "$out/all.csv"
"$cli" report "${args[@]}" "${period[@]}" --chart "$out/two.svg" --columns 3,1 --size 800x400
python3 - "$out/all.svg" "$out/two.svg" <<'PY'
import re, sys
palette = ["12%,47%,71%", "100%,50%,5%", "17%,63%,17%", "58%,40%,74%"]
empty_shade, partial_shade = "90%,30%,30%", "95%,75%,20%"
def colours(path):
    svg = open(path, encoding="utf-8").read()
    assert svg.startswith("<?xml") and "<svg" in svg, path
    strokes = set(re.findall(r"stroke:rgb\(([^)]*)\)", svg))
    fills = re.findall(r"fill:rgb\(([^)]*)\)", svg)
    return svg, [c for c in palette if c in strokes], fills
svg, series, fills = colours(sys.argv[1])
assert series == palette[:3], series  # Q, T1, T2
assert fills.count(empty_shade) == 2, fills.count(empty_shade)
assert partial_shade not in fills
assert re.search(r'width="1200(px)?"', svg) and re.search(r'height="600(px)?"', svg), svg[:300]
svg, series, fills = colours(sys.argv[2])
assert series == [palette[0], palette[2]], series  # Q and T2 keep their colours
assert re.search(r'width="800(px)?"', svg), svg[:300]
PY
grep -q "Итого;" "$out/all.csv"

# PNG by any other name.
"$cli" report "${args[@]}" "${period[@]}" --chart "$out/chart.png"
head -c 8 "$out/chart.png" | od -An -tx1 | grep -q "89 50 4e 47 0d 0a 1a 0a"

# --gaps: the counts and one line per run, exit 0; --require-complete turns the gap into 20.
"$cli" report "${args[@]}" "${period[@]}" --gaps >"$out/gaps"
printf 'rows\t26\tcomplete\t22\tpartial\t0\tempty\t4\nempty\t15.03.24 10:00\t15.03.24 13:00\t4\n' \
    | diff - "$out/gaps"
set +e
"$cli" report "${args[@]}" "${period[@]}" --gaps --require-complete >/dev/null 2>"$out/err"
code=$?
set -e
[ "$code" -eq 20 ] && grep -q "нет данных 15.03.24 10:00 – 15.03.24 13:00, 4 ч" "$out/err" || {
    echo "--require-complete: exit $code: $(cat "$out/err")" >&2; exit 1; }
"$cli" report "${args[@]}" --from 2024-03-14 --to 2024-03-15 --require-complete >/dev/null

expect_code() {
    local code=$1 message=$2
    shift 2
    set +e
    "$cli" report "$@" >/dev/null 2>"$out/err"
    local got=$?
    set -e
    [ "$got" -eq "$code" ] || { echo "exit $got, expected $code for $*" >&2; exit 1; }
    grep -qF -- "$message" "$out/err" || { cat "$out/err" >&2; exit 1; }
}
expect_code 64 "--columns: the report has no column 7" "${args[@]}" "${period[@]}" \
    --chart "$out/c.svg" --csv "$out/c.csv" --columns 1,7
expect_code 64 '--columns: column 0 "Дата, Время" holds no archive values' "${args[@]}" \
    "${period[@]}" --chart "$out/c.svg" --columns 0
expect_code 64 "--columns" "${args[@]}" "${period[@]}" --chart "$out/c.svg" --columns 1,,2
expect_code 64 "--size" "${args[@]}" "${period[@]}" --chart "$out/c.svg" --size 100x600
expect_code 64 "--columns requires --chart" "${args[@]}" "${period[@]}" --columns 1
test ! -e "$out/c.svg" && test ! -e "$out/c.csv"
# Less than one whole hour: no data rows, no chart.
expect_code 21 "no data rows" "${args[@]}" --from "2024-03-14 12:10" --to "2024-03-14 12:50" \
    --chart "$out/c.svg"
test ! -e "$out/c.svg"
# An unwritable chart path stops before the reading: nothing else is written.
expect_code 74 "directory $out/none does not exist" "${args[@]}" "${period[@]}" \
    --csv "$out/c.csv" --chart "$out/none/c.svg"
test ! -e "$out/c.csv"

# quick-save --chart: a PNG beside each PDF.
"$cli" quick-save --settings "$out/Velorm.ini" --kind hour --from "2024-03-14 00:00" \
    --to "2024-03-14 06:00" --report 07A1_1234/00000001 --out "$out/quick" --chart >"$out/lines"
pdfs=$(find "$out/quick" -name '*.pdf' | wc -l)
pngs=$(find "$out/quick" -name '*.png' | wc -l)
[ "$pdfs" -ge 1 ] && [ "$pdfs" -eq "$pngs" ] || { echo "$pdfs PDF, $pngs PNG" >&2; exit 1; }
for pdf in "$out"/quick/*.pdf; do
    head -c 8 "${pdf%.pdf}.png" | od -An -tx1 | grep -q "89 50 4e 47 0d 0a 1a 0a"
done
