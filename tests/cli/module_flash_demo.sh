#!/usr/bin/env bash
# velorm-cli module flash on the demo flash disk: the module list (one line for two hourly
# files of one module, the damaged file on standard error), saving a found module and
# rebuilding an existing module's queue.
set -euo pipefail
cli=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cli" demo --out "$out" --settings "$out/Velorm.ini" >/dev/null
cp "$out/Flash/ARC_0001C.HNS" "$out/Flash/ARC_0002C.HNS"
settings=(--settings "$out/Velorm.ini")

"$cli" module flash "$out/Flash" "${settings[@]}" >"$out/list" 2>"$out/err"
[ "$(wc -l <"$out/list")" -eq 1 ]
grep -q "^1234	07A1 / Zemra-107 теплосчётчик	[0-9A-F]*	$out/Flash/ARC_0001C.HNS$" "$out/list"
[ "$(head -n 1 "$out/err")" = "Поврежденные файлы:" ]
grep -q "^$out/Flash/ARC_0001B.HNS$" "$out/err"

# The module exists: kept without --yes, rebuilt with it.
set +e
"$cli" module flash "$out/Flash" --save 1234 "${settings[@]}" >/dev/null 2>"$out/err"
code=$?
set -e
[ "$code" -eq 1 ] && grep -q "Заменить ?" "$out/err"
(cd "$out" && "$cli" module flash Flash --save 1234 --name "С флешки" --yes "${settings[@]}") \
    >"$out/saved" 2>/dev/null
[ "$(cat "$out/saved")" = "$out/Modules/07A1_1234/07A1_1234.tsk" ]
ini=$out/Modules/07A1_1234/07A1_1234.ini
grep -q "^VS=1$" "$ini" && grep -q "^Setn=01$" "$ini" && grep -q "^Zn=1234$" "$ini"
grep -q "^WayFlash=$out/Flash$" "$ini"

"$cli" module flash --rebuild --module 07A1_1234 "${settings[@]}" >"$out/rebuilt"
[ "$(cat "$out/rebuilt")" = "$out/Modules/07A1_1234/07A1_1234.tsk" ]
set +e
"$cli" module flash --rebuild "${settings[@]}" 2>/dev/null
code=$?
set -e
[ "$code" -eq 64 ]
