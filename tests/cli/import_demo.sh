#!/usr/bin/env bash
# velorm-cli import on the demo world's old reports: every file for a module, files chosen by
# name, a module whose entries fail, and refused command lines.
set -euo pipefail
cli=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cli" demo --clock "2024-03-15 10:30" --out "$out" --settings "$out/Velorm.ini" >/dev/null
old=$out/OldReports

"$cli" import --from "$old" --recursive --module 07A1_1234 --settings "$out/Velorm.ini" \
    >"$out/all.tsv" 2>"$out/err"
test ! -s "$out/err"
python3 - "$out/all.tsv" "$out" <<'PY'
import configparser, sys
rows = [r.split("\t") for r in open(sys.argv[1], encoding="utf-8").read().splitlines()]
out = sys.argv[2]
assert [r[0] for r in rows] == ["2009/kotelnaya.rpt", "temperatury.rpt", "teplo.rpt"], rows
assert [r[1] for r in rows] == ["Котельная №2, 2009 год", "Температуры теплоносителя",
                                "Тепло за час"], rows
assert all(r[2] == "успешно" for r in rows), rows
assert [r[3] for r in rows] == [f"{out}/Reports/0000000{n}.ini" for n in (3, 4, 5)], rows
assert [r[4] for r in rows] == [f"{out}/Modules/07A1_1234/Reports/0000000{n}.ini"
                                for n in (3, 4, 5)], rows
descriptor = configparser.ConfigParser(interpolation=None)
descriptor.read(rows[2][3], encoding="utf-8")
assert descriptor["Report"]["Name"] == "Тепло за час"
assert descriptor["Header"]["0"] == "Ведомость учета тепловой энергии"
PY

# Only the files named, as the listing shows them; no module: descriptors only.
"$cli" import --from "$old" --recursive --file teplo.rpt --file 2009/kotelnaya.rpt \
    --reports-dir "$out/Reports" >"$out/some.tsv"
cut -f1,3,5 "$out/some.tsv" >"$out/some.cut"
printf '2009/kotelnaya.rpt\tуспешно\t-\nteplo.rpt\tуспешно\t-\n' | diff - "$out/some.cut"

# A module without a Reports directory: every entry fails, the descriptors stay, exit code 1.
cp -r "$out/Modules/07A1_1234" "$out/bare"
rm -r "$out/bare/Reports"
set +e
"$cli" import --from "$old" --module "$out/bare" --reports-dir "$out/Reports" >"$out/bare.tsv"
code=$?
set -e
[ "$code" -eq 1 ] || { echo "exit $code, expected 1" >&2; exit 1; }
test "$(cut -f3 "$out/bare.tsv" | sort -u)" = "ошибка"
test "$(cut -f5 "$out/bare.tsv" | sort -u)" = "-"
test "$(ls "$out/Reports" | wc -l)" -eq 9

expect_code() {
    local code=$1 message=$2
    shift 2
    set +e
    "$cli" import "$@" >/dev/null 2>"$out/err"
    local got=$?
    set -e
    [ "$got" -eq "$code" ] || { echo "exit $got, expected $code for $*" >&2; exit 1; }
    grep -q "$message" "$out/err" || { cat "$out/err" >&2; exit 1; }
}
expect_code 65 "is not a directory" --from "$out/none" --settings "$out/Velorm.ini"
expect_code 65 "is not among the .rpt files" --from "$old" --file 2009/kotelnaya.rpt \
    --settings "$out/Velorm.ini"
expect_code 65 "is not a module directory" --from "$old" --module "$out/Reports" \
    --settings "$out/Velorm.ini"
expect_code 64 "from" --recursive --settings "$out/Velorm.ini"
test "$(ls "$out/Reports" | wc -l)" -eq 9
