#!/usr/bin/env bash
# velorm-cli report on the demo world's controller module reached through a CAN adapter and
# through a GSM modem, both played by velorm-sim on pseudo-terminals that the settings file's
# Ports section maps as COM9 and COM10; the table must equal the one read over UDP.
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

# One simulator with the demo controller behind a CAN adapter and behind a modem.
"$sim" --config "$out/velorm-sim.json" --udp 0 --can-pty --modem-pty >"$out/sim.log" 2>&1 &
sim_pid=$!
for _ in $(seq 100); do
    [ "$(grep -c '^\(udp\|can-pty\|modem-pty\): ' "$out/sim.log")" -eq 3 ] && break
    sleep 0.1
done
udp_port=$(sed -n 's/^udp: 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$out/sim.log")
can_pty=$(sed -n 's/^can-pty: //p' "$out/sim.log")
modem_pty=$(sed -n 's/^modem-pty: //p' "$out/sim.log")
[ -n "$udp_port" ] && [ -n "$can_pty" ] && [ -n "$modem_pty" ] || { cat "$out/sim.log" >&2; exit 1; }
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
