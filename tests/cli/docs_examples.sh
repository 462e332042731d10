#!/usr/bin/env bash
# Every example command line of docs/cli.md, run as written against the demo world and
# velorm-sim answering as its controller: "/tmp/demo" is the test's own folder and the
# simulator's port the one it was given. An example followed by a "velorm-cli COMMAND:" line
# must fail with that line first on standard error; every other example must succeed.
set -euo pipefail
cli=$(realpath "$1")
sim=$(realpath "$2")
doc=$(cd "$(dirname "$0")/../.." && pwd)/docs/cli.md
source "$(dirname "$doc")/../scripts/lib/sim.sh"
out=$(mktemp -d)
trap '[ -n "${SIM_PID:-}" ] && kill "$SIM_PID" 2>/dev/null; wait 2>/dev/null; rm -rf "$out"' EXIT
mkdir "$out/work"
printf 'Главный инженер ____________\n' >"$out/work/sign.txt"
cd "$out/work"

# The examples: lines of the code blocks that start with "velorm-cli " or "$ velorm-cli " and
# name the demo folder, joined with their continuation lines; each with the failure line that
# follows it, if any. One per line: COMMAND<TAB>FAILURE, the demo's own example first.
python3 - "$doc" >"$out/examples" <<'PY'
import re, sys
lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
inside = False
examples = []
i = 0
while i < len(lines):
    line = lines[i]
    if line.startswith("```"):
        inside = not inside
        i += 1
        continue
    text = line[2:] if line.startswith("$ ") else line
    if inside and text.startswith("velorm-cli "):
        command = text
        while command.endswith("\\"):
            i += 1
            command = command[:-1].rstrip() + " " + lines[i].strip()
        if "/tmp/demo" not in command:
            i += 1
            continue
        after = lines[i + 1] if i + 1 < len(lines) else ""
        words = command.split()
        failure = after if after.startswith("velorm-cli " + words[1] + ":") else ""
        examples.append(command + "\t" + failure)
    i += 1
# The demo example first: it makes the world the others use.
examples.sort(key=lambda e: not e.startswith("velorm-cli demo "))
print("\n".join(examples))
PY
[ "$(wc -l <"$out/examples")" -ge 10 ] || { echo "too few examples found:" >&2; cat "$out/examples" >&2; exit 1; }

demo="$out/demo"
first=$(head -n 1 "$out/examples" | cut -f1)
[[ "$first" == "velorm-cli demo "* ]] || { echo "the first example is not the demo: $first" >&2; exit 1; }
port=""
while IFS=$'\t' read -r command failure; do
    command=${command//\/tmp\/demo/$demo}
    failure=${failure//\/tmp\/demo/$demo}
    if [ -n "$port" ]; then
        command=${command//127.0.0.1:47011/127.0.0.1:$port}
    fi
    set +e
    eval "\"$cli\" ${command#velorm-cli }" >"$out/stdout" 2>"$out/stderr"
    code=$?
    set -e
    if [ -n "$failure" ]; then
        [ "$code" -ne 0 ] && [ "$(head -n 1 "$out/stderr")" = "$failure" ] ||
            { echo "exit $code for $command: $(cat "$out/stderr")" >&2; exit 1; }
    else
        [ "$code" -eq 0 ] || { echo "exit $code for $command:" >&2; cat "$out/stderr" >&2; exit 1; }
    fi
    if [ -z "$port" ]; then
        start_velorm_sim "$sim" "$out/sim.log" --config "$demo/velorm-sim.json" --udp 0
        port=$SIM_PORT
        sed -i "s/^Port=.*/Port=$port/" "$demo/Modules/07A1_5678/07A1_5678.ini"
    fi
done <"$out/examples"
