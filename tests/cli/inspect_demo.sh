#!/usr/bin/env bash
# velorm-cli inspect over the demo database: every kind as text and as JSON, from the
# directory and from the zip archive; a missing file fails.
set -euo pipefail
cli=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cli" demo --clock "2024-03-15 10:30" --out "$out" >/dev/null
db=$out/BD-Zemra

"$cli" inspect alg "$db/ALG/0010.alg" | grep -q "32 values       yes"
"$cli" inspect alg "$db/ALG/0003.alg" | grep -q "Месячный архив"
"$cli" inspect mod "$db/MOD/07a1.mod" | grep -q "Теплосчётчик, 32 текущих значения"
"$cli" inspect tsk 0b12 --db "$db.zip" | grep -q "Служебные параметры"
for args in "alg $db/ALG/0001.alg" "mod 0b12 --db $db.zip" "tsk $db/TASK/07a1.tsk"; do
    "$cli" inspect $args --json | python3 -c 'import json, sys; d = json.load(sys.stdin); assert d["kind"]'
done
"$cli" inspect tsk 07a1 --db "$db" --json |
    python3 -c 'import json, sys; d = json.load(sys.stdin); assert len(d["tasks"]) == 5 and not d["report"]'
archive=$out/Flash/ARC_0001C.HNS
"$cli" inspect archive "$archive" --block 0101 --from 2024-03-14 --to "2024-03-14 02:00" |
    grep -q "^block 0101: 3 records"
"$cli" inspect archive "$archive" --block 0101 --from 2024-03-14 --to "2024-03-14 02:00" --json |
    python3 -c '
import json, sys
d = json.load(sys.stdin)
assert d["fileTime"] == "2024-03-15T10:30:00", d["fileTime"]
block = d["blocks"][0]
assert block["depth"] == 1536 and isinstance(block["step"], float), block
assert block["blockTime"] == "2024-03-15T09:00:00", block
assert [r["time"] for r in d["records"]] == ["2024-03-14T0%d:00:00" % h for h in range(3)], d["records"]
assert all(isinstance(r["value"], float) for r in d["records"])'

# A file name that is not UTF-8 (cp1251 bytes) is written as U+FFFD in the JSON document.
odd=$out/$(printf '\xe0\xf0\xf5').HNS
cp "$archive" "$odd"
"$cli" inspect archive "$odd" --json | python3 -c '
import json, sys
d = json.load(sys.stdin)
assert d["file"].endswith("\ufffd\ufffd\ufffd.HNS"), d["file"]'
cp "$db/ALG/0001.alg" "$out/$(printf '\xe0').alg"
"$cli" inspect alg "$out/$(printf '\xe0').alg" --json | python3 -c 'import json, sys; assert json.load(sys.stdin)["kind"] == "alg"'

# Files and blocks that are not there: exit code 65 and a line on standard error.
for args in "alg $out/none.alg" "archive $out/none.HNS" "archive $archive --block 7777"; do
    set +e
    "$cli" inspect $args >/dev/null 2>"$out/err"
    code=$?
    set -e
    [ "$code" -eq 65 ] || { echo "exit $code for inspect $args" >&2; exit 1; }
done
grep -q "no block 7777 in the file" "$out/err"
