#!/usr/bin/env bash
# velorm-cli module test, read and params on the demo world's controller against velorm-sim
# over UDP: the link test, a new module read with the replace question and the library
# offer, the parameter file, and refusals.
set -euo pipefail
cli=$1
sim=$2
source "$(dirname "$0")/../../scripts/lib/sim.sh"
out=$(mktemp -d)
trap '[ -n "${SIM_PID:-}" ] && kill "$SIM_PID" 2>/dev/null; wait 2>/dev/null; rm -rf "$out"' EXIT
"$cli" demo --out "$out" --settings "$out/Velorm.ini" >/dev/null
start_velorm_sim "$sim" "$out/sim.log" --config "$out/velorm-sim.json" --udp 0
cd "$out"  # the report library is found beside the working directory
module=07A1_5678
link=(--udp "127.0.0.1:$SIM_PORT" --settings "$out/Velorm.ini")

expect_code() {
    local code=$1 message=$2
    shift 2
    set +e
    "$cli" module "$@" >"$out/stdout" 2>"$out/err"
    local got=$?
    set -e
    [ "$got" -eq "$code" ] || { echo "exit $got, expected $code for $*" >&2; cat "$out/err" >&2; exit 1; }
    grep -q -- "$message" "$out/stdout" "$out/err" || { cat "$out/stdout" "$out/err" >&2; exit 1; }
}

# "Тест связи": the search text, nothing saved.
expect_code 0 "^Найден модуль 07A1  заводской номер 5678, сетевой номер 05$" test "${link[@]}" --address 05
expect_code 1 "Модуль с сетевым номером 09 не найден" test "${link[@]}" --address 09

# A new module whose task-queue file exists: refused without --yes, replaced with it.
before=$(md5sum "Modules/$module/$module.tsk")
expect_code 1 "Заменить ?" read "${link[@]}" --address 05 --name "Котельная 2" --library no
[ "$(md5sum "Modules/$module/$module.tsk")" = "$before" ]
expect_code 1 "Не указано название контроллера" read "${link[@]}" --address 05
expect_code 0 "^$out/Modules/$module/$module.tsk$" read "${link[@]}" --address 05 \
    --name "Котельная 2" --library no --yes --factory 5678 --trace "$out/trace.txt"
grep -q "^Zn=5678$" "Modules/$module/$module.ini"
grep -q "^Setn=05$" "Modules/$module/$module.ini"
grep -q "^Type=ltUDP$" "Modules/$module/$module.ini"
"$cli" inspect tsk "Modules/$module/$module.tsk" --db "$out/BD-Zemra.zip" --json >"$out/read.json"
"$cli" inspect tsk "Modules/07A1_1234/07A1_1234.tsk" --db "$out/BD-Zemra.zip" --json >"$out/flash.json"
python3 - "$out/read.json" "$out/flash.json" <<'PY'
import json, sys
read, flash = (json.load(open(p)) for p in sys.argv[1:])
assert read["queueName"] == "Котельная 2", read["queueName"]
def tasks(doc):
    return [(t["algorithm"], [e["value1"] for e in t["entries"]]) for t in doc["tasks"] if t["enabled"]]
assert tasks(read) == tasks(flash), (tasks(read), tasks(flash))
PY
grep -q ">> " "$out/trace.txt"
before=$(md5sum "Modules/$module/$module.tsk")
expect_code 1 "the controller found has the factory number 5678" read "${link[@]}" --address 05 \
    --name X --library no --yes --factory 1234
[ "$(md5sum "Modules/$module/$module.tsk")" = "$before" ]

# The library offer taken: the library entry becomes a new module.
expect_code 0 "^$out/Modules/07A1_5678_0/07A1_5678_0.tsk$" read "${link[@]}" --address 05 \
    --name "Из библиотеки" --library yes
[ -d "Modules/07A1_5678_0/Reports" ]

# The parameter set: every task's parameter, the password kept out of the trace.
expect_code 0 "^$out/Modules/$module/$module.prm$" params "${link[@]}" --module "$module" \
    --address 05 --password 12AB --trace "$out/params.txt"
[ "$(stat -c %s "Modules/$module/$module.prm")" -gt 24 ]
grep -q "Установка уровня доступа 2" "$out/params.txt"
if grep -qi "12 AB" "$out/params.txt"; then echo "the password went into the trace" >&2; exit 1; fi

# A parameter the controller refuses: skipped by default, so the file is written with that
# parameter's values left FF FF FF FF and unread; "stop" writes nothing; "retry" asks again first.
prm="Modules/$module/$module.prm"
refused=$(python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); print(d[0] | d[1] << 8)' "$prm")
kill "$SIM_PID"
wait "$SIM_PID" 2>/dev/null || true
python3 - "$out/velorm-sim.json" "$refused" >"$out/refusing.json" <<'PY'
import json, sys
config = json.load(open(sys.argv[1]))
for module in config["modules"]:
    module["nak"] = [int(sys.argv[2])]
print(json.dumps(config))
PY
start_velorm_sim "$sim" "$out/refusing.log" --config "$out/refusing.json" --udp 0
link=(--udp "127.0.0.1:$SIM_PORT" --settings "$out/Velorm.ini")
check_prm() {
    python3 - "$prm" "$refused" <<'PY'
import struct, sys
data, refused = open(sys.argv[1], "rb").read(), int(sys.argv[2])
at, seen, read = 0, 0, 0
while at < len(data):
    number, count = struct.unpack_from("<HH", data, at)
    records = [data[at + 24 + 8 * k: at + 32 + 8 * k] for k in range(max(count, 1))]
    at += 24 + 8 * len(records)
    for record in records:
        if number == refused:
            seen += 1
            assert record[2:7] == b"\xff\xff\xff\xff\x00", record.hex()
        else:
            read += record[6]
assert seen > 0 and read > 0, (seen, read)
PY
}
rm -f "$prm"
expect_code 0 "skipped: Возникла ошибка .* при чтении параметра $(printf %04X "$refused")" \
    params "${link[@]}" --module "$module" --address 05 --password 12AB
check_prm
rm -f "$prm"
expect_code 1 "Отрицательная квитанция" params "${link[@]}" --module "$module" --address 05 \
    --password 12AB --on-refused stop
[ ! -e "$prm" ]
expect_code 0 "skipped:" params "${link[@]}" --module "$module" --address 05 --password 12AB \
    --on-refused retry --trace "$out/retry.txt"
check_prm

# Refusals of the command line.
expect_code 64 "excludes" read --udp 127.0.0.1:1 --tcp 127.0.0.1:2 --address 05 --name X \
    --settings "$out/Velorm.ini"
expect_code 64 "address" test --udp "127.0.0.1:$SIM_PORT" --settings "$out/Velorm.ini"
expect_code 65 "is not HOST:PORT" test --udp 127.0.0.1 --address 05 --settings "$out/Velorm.ini"
expect_code 65 "no module" params --module 0000_0000 --password 1 --settings "$out/Velorm.ini"
: >"$out/no-db.ini"
expect_code 65 "no configuration database" test --udp "127.0.0.1:$SIM_PORT" --address 05 \
    --settings "$out/no-db.ini" --modules-dir "$out/Modules"
