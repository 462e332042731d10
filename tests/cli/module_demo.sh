#!/usr/bin/env bash
# velorm-cli module list and module new over the demo world: the list as the link window shows
# it, a module made from a task-queue file, the overwrite question refused and answered.
set -euo pipefail
cli=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cli" demo --clock "2024-03-15 10:30" --out "$out" --settings "$out/Velorm.ini" >/dev/null

list=$("$cli" module list --settings "$out/Velorm.ini")
echo "$list" | grep -q "07A1_1234 .*07A1 / Zemra-107 теплосчётчик.*1234.*регистратор: $out/Flash"
echo "$list" | grep -q "07A1_5678 .*5678 .*05 .*Контроллер Ethernet Lorn4, UDP 127.0.0.1:47011"

tsk=$out/Modules/07A1_1234/07A1_1234.tsk
made=$("$cli" module new --from-tsk "$tsk" --factory 0A0B --name "Котельная" \
    --modules-dir "$out/Modules" --db "$out/BD-Zemra.zip")
[ "$made" = "$out/Modules/07A1_0A0B/" ]
"$cli" module list --modules-dir "$out/Modules" --db "$out/BD-Zemra.zip" |
    grep -q "07A1_0A0B .*Котельная .*0A0B .*связь не задана"
grep -q "Zn=0A0B" "$out/Modules/07A1_0A0B/07A1_0A0B.ini"

# An existing task-queue file is kept unless --yes answers the question.
before=$(md5sum <"$out/Modules/07A1_0A0B/07A1_0A0B.tsk")
if "$cli" module new --from-tsk "$tsk" --factory 0A0B --name "Другой" \
    --settings "$out/Velorm.ini" 2>"$out/err"; then
    echo "an existing task-queue file must not be replaced without --yes" >&2
    exit 1
fi
grep -q "07A1_0A0B.tsk существует Заменить ?" "$out/err"
[ "$(md5sum <"$out/Modules/07A1_0A0B/07A1_0A0B.tsk")" = "$before" ]
"$cli" module new --from-tsk "$tsk" --factory 0A0B --name "Другой" --settings "$out/Velorm.ini" \
    --yes >/dev/null
"$cli" module list --settings "$out/Velorm.ini" | grep -q "07A1_0A0B .*Другой"

# Refusals: a factory number that is no hexadecimal number, a missing file.
if "$cli" module new --from-tsk "$tsk" --factory "../x" --settings "$out/Velorm.ini" 2>"$out/err"; then
    exit 1
fi
grep -q "Заводской номер указан неверно" "$out/err"
if "$cli" module new --from-tsk "$out/none.tsk" --factory 1 --settings "$out/Velorm.ini" 2>"$out/err"; then
    exit 1
fi
grep -q "Файл очереди задач не существует" "$out/err"

# A truncated task-queue file is refused with the reader's message; --force saves it anyway.
head -c 100 "$tsk" >"$out/cut.tsk"
if "$cli" module new --from-tsk "$out/cut.tsk" --factory 4321 --settings "$out/Velorm.ini" \
    2>"$out/err"; then
    echo "a truncated task-queue file must not make a module without --force" >&2
    exit 1
fi
grep -q "Нарушена структура файла \"$out/cut.tsk\"; nothing saved" "$out/err"
[ ! -e "$out/Modules/0000_4321" ]
"$cli" module new --from-tsk "$out/cut.tsk" --factory 4321 --settings "$out/Velorm.ini" \
    --force >/dev/null
[ -d "$out/Modules/0000_4321" ]
