#!/usr/bin/env bash
# velorm-cli report on a controller behind a serial line: the demo controller module switched to
# RS-232 on COM7, velorm-sim answering on a pseudo-terminal, COM7 mapped to it by the settings
# file's section Ports or by --port for one run.
set -euo pipefail
cli=$1
sim=$2
source "$(dirname "$0")/../../scripts/lib/sim.sh"
out=$(mktemp -d)
trap '[ -n "${SIM_PID:-}" ] && kill "$SIM_PID" 2>/dev/null; wait 2>/dev/null; rm -rf "$out"' EXIT
"$cli" demo --clock "2024-03-15 10:30" --out "$out" --settings "$out/Velorm.ini" >/dev/null
link=$out/Modules/07A1_5678/07A1_5678.ini
python3 - "$link" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
link = "[Link]\nType=lt232\nNNum=$FFFFFFFF\nRepeats=1\nTimeout=1\nProtocol=epFT12\nCOM=7\nSpeed=9600\n"
open(sys.argv[1], "w", encoding="utf-8").write(re.sub(r"\[Link\].*", link, text, flags=re.S))
PY
start_velorm_sim "$sim" "$out/sim.log" --config "$out/velorm-sim.json" --pty --udp 0
pty=$(sed -n 's/^pty: //p' "$out/sim.log")
[ -c "$pty" ]
args=(--settings "$out/Velorm.ini" --module 07A1_5678 --report 00000001 --kind hour
      --from "2024-03-14 00:00" --to "2024-03-14 06:00")

check_table() {
    python3 - "$1" <<'PY'
import sys
rows = [r.split("\t") for r in open(sys.argv[1], encoding="utf-8").read().split("\n")[:-1]]
assert len(rows) == 6 + 2, rows
assert rows[1][0] == "14.03.24   00:00", rows[1][0]
assert all("," in cell for cell in rows[1][1:]), rows[1]
PY
}

# Unmapped, COM7 is a port of the machine that is not there.
set +e
"$cli" report "${args[@]}" >/dev/null 2>"$out/err"
code=$?
set -e
[ "$code" -eq 4 ] && grep -q "COM7" "$out/err" || { echo "exit $code: $(cat "$out/err")" >&2; exit 1; }

# Mapped by the settings file the command was given.
printf '\n[Ports]\nCOM7=%s\n' "$pty" >>"$out/Velorm.ini"
"$cli" report "${args[@]}" >"$out/ports.tsv"
check_table "$out/ports.tsv"

# Mapped for one run, ahead of the settings file, which is left as it was.
sed -i "s|^COM7=.*|COM7=/dev/null/none|" "$out/Velorm.ini"
cp "$out/Velorm.ini" "$out/before.ini"
"$cli" report "${args[@]}" --port "COM7=$pty" >"$out/option.tsv"
cmp "$out/ports.tsv" "$out/option.tsv"
cmp "$out/Velorm.ini" "$out/before.ini"
