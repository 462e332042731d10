#!/usr/bin/env bash
# velorm-cli report on the demo world's controller module reached through a CAN adapter and
# through a GSM modem, both played by velorm-sim on pseudo-terminals that the settings file's
# Ports section maps as COM9 and COM10, and through an Ethernet controller's CAN adapter on UDP
# (the link page's Obrin kind); the table must equal the one read over UDP. The module test and
# the task-queue reading go through that adapter too.
set -euo pipefail
cli=$1
sim=$2
out=$(mktemp -d)
sim_pid=""
trap '[ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$out"' EXIT
"$cli" demo --clock "2024-03-15 10:30" --out "$out" --settings "$out/Velorm.ini" >/dev/null
module=07A1_5678
link=$out/Modules/$module/$module.ini
args=(--settings "$out/Velorm.ini" --module "$module" --report 00000001 --kind hour
      --from "2024-03-14 00:00" --to "2024-03-14 12:00" --accept-id)

# One simulator with the demo controller behind a CAN adapter, behind a modem, and behind an
# Ethernet controller's CAN adapter (network number 21h) on UDP.
python3 - "$out/velorm-sim.json" >"$out/sim.json" <<'PY'
import json, sys
config = json.load(open(sys.argv[1]))
config["adapter"] = {"net": "21", "type": "0900", "caps": "0000"}
print(json.dumps(config))
PY
"$sim" --config "$out/sim.json" --udp 0 --can-pty --modem-pty --can-udp 0 >"$out/sim.log" 2>&1 &
sim_pid=$!
for _ in $(seq 100); do
    [ "$(grep -c '^\(udp\|can-pty\|modem-pty\|can-udp\): ' "$out/sim.log")" -eq 4 ] && break
    sleep 0.1
done
udp_port=$(sed -n 's/^udp: 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$out/sim.log")
can_udp_port=$(sed -n 's/^can-udp: 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$out/sim.log")
can_pty=$(sed -n 's/^can-pty: //p' "$out/sim.log")
modem_pty=$(sed -n 's/^modem-pty: //p' "$out/sim.log")
[ -n "$udp_port" ] && [ -n "$can_udp_port" ] && [ -n "$can_pty" ] && [ -n "$modem_pty" ] ||
    { cat "$out/sim.log" >&2; exit 1; }
printf '\n[Ports]\nCOM9=%s\nCOM10=%s\n' "$can_pty" "$modem_pty" >>"$out/Velorm.ini"

# The module's Link section replaced by the given keys.
set_link() {
    python3 - "$link" "$@" <<'PY'
import sys
path, keys = sys.argv[1], sys.argv[2:]
text = open(path, encoding="utf-8").read()
head = text[:text.index("[Link]")]
open(path, "w", encoding="utf-8").write(head + "[Link]\n" + "\n".join(keys) + "\n")
PY
}

sed -i "s/^Port=.*/Port=$udp_port/" "$link"
"$cli" report "${args[@]}" >"$out/udp.tsv"
[ "$(wc -l <"$out/udp.tsv")" -eq 14 ]

set_link Type=ltCANbus NNum=\$21 Repeats=2 Timeout=1 Protocol=epCANbus COM=9 Speed=100
"$cli" report "${args[@]}" >"$out/can.tsv"
cmp "$out/udp.tsv" "$out/can.tsv"

set_link Type=ltGSM NNum=\$FFFFFFFF Repeats=2 Timeout=1 Protocol=epFT12 COM=10 Speed=9600 \
    PhoneNumb=0123 TimeoutModem=30
"$cli" report "${args[@]}" >"$out/modem.tsv"
cmp "$out/udp.tsv" "$out/modem.tsv"

# The Obrin kind as the link page saves it: CAN messages on UDP to the modules behind the
# adapter 21h, which every module request names in its byte 5.
set_link Type=ltUDP NNum=\$21 Repeats=2 Timeout=1 Protocol=epCANbus Sposob=0 NNum_dopAdapt=-1 \
    IP=127.0.0.1 Port="$can_udp_port" TipAdEth=2
"$cli" report "${args[@]}" --trace "$out/obrin.txt" >"$out/obrin.tsv"
cmp "$out/udp.tsv" "$out/obrin.tsv"
grep -Eq '>> 05 [0-9A-F]{2} 00 00 0[0-9A-F] 21 08 ' "$out/obrin.txt" ||
    { echo "no archive request through the adapter" >&2; cat "$out/obrin.txt" >&2; exit 1; }
"$cli" module test --link-file "$link" --address 05 --settings "$out/Velorm.ini" >"$out/test.txt"
grep -q "^Найден модуль 07A1  заводской номер 5678, сетевой номер 05$" "$out/test.txt"
cd "$out"  # the report library is found beside the working directory
"$cli" module read --link-file "$link" --address 05 --module "$module" --name "Котельная 2" \
    --settings "$out/Velorm.ini" >"$out/read.txt"
grep -q "/Modules/$module/$module.tsk$" "$out/read.txt"

# Without an adapter number the same controller answers as adapter 0.
set_link Type=ltUDP NNum=\$FFFFFFFF Repeats=2 Timeout=1 Protocol=epCANbus Sposob=0 \
    NNum_dopAdapt=-1 IP=127.0.0.1 Port="$can_udp_port" TipAdEth=2
"$cli" report "${args[@]}" >"$out/can-udp.tsv"
cmp "$out/udp.tsv" "$out/can-udp.tsv"
