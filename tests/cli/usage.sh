#!/usr/bin/env bash
# velorm-cli's command line: every command's --help, --version, "help", and refused command
# lines (one line on standard error naming the option, exit code 64).
set -euo pipefail
cli=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$cli" --version | grep -qx "[0-9]*\.[0-9]*\.[0-9]*"
"$cli" --help >"$out/help"
for text in "Exit codes:" "64" "65" "74" "demo" "inspect" "report" "help"; do
    grep -q -- "$text" "$out/help" || { echo "velorm-cli --help lacks $text" >&2; exit 1; }
done
"$cli" help | cmp - "$out/help"

# Every command's own help: its options, and an example that names the command.
for command in demo inspect "inspect alg" "inspect mod" "inspect tsk" "inspect archive" report assign help; do
    "$cli" $command --help >"$out/help"
    grep -q "^Options:" "$out/help" || { echo "$command --help lists no options" >&2; exit 1; }
    grep -q "^  velorm-cli $command" "$out/help" || { echo "$command --help has no example" >&2; exit 1; }
done
"$cli" help report | grep -q -- "--accept-id"
"$cli" report --help | grep -q -- "--kind hour|day|month=hour"

# Refused command lines: code, and the one line that says what is wrong.
period=(--module m --report r --from 2024-03-10 --to "2024-03-10 06:00")
while IFS='|' read -r message args; do
    set +e
    eval "\"$cli\" $args" >"$out/stdout" 2>"$out/err"
    code=$?
    set -e
    [ "$code" -eq 64 ] || { echo "exit $code for $args" >&2; cat "$out/err" >&2; exit 1; }
    [ "$(wc -l <"$out/err")" -eq 1 ] || { echo "not one line for $args:" >&2; cat "$out/err" >&2; exit 1; }
    grep -qF -- "$message" "$out/err" || { echo "for $args: $(cat "$out/err")" >&2; exit 1; }
    [ ! -s "$out/stdout" ] || { echo "output for $args" >&2; exit 1; }
done <<'CASES'
A subcommand is required|
unknown option or argument "frobnicate"|frobnicate
--report is required|report --module m --from 2024-03-10 --to 2024-03-11
unknown option or argument "--bogus"|report "${period[@]}" --bogus
--timeout: "abc" is not a whole number from 1 to 10|report "${period[@]}" --timeout abc
--repeats: "99" is not a whole number from 1 to 5|report "${period[@]}" --repeats 99
--from: "2024-02-30 10:00" is not an existing time|report --module m --report r --from "2024-02-30 10:00" --to 2024-03-11
--to: "2024-03-11 25:00" is not an existing time|report --module m --report r --from 2024-03-10 --to "2024-03-11 25:00"
--to: "tomorrow" is not an existing time|report --module m --report r --from 2024-03-10 --to tomorrow
--module: given more than once|report "${period[@]}" --module n
--kind: "week" is not one of hour, day, month|report "${period[@]}" --kind week
--out is required|demo
--separator: ";;" is not one character|report "${period[@]}" --csv t.csv --separator ";;"
--separator requires --csv|report "${period[@]}" --separator ","
--decimal requires --csv|report "${period[@]}" --decimal "."
--port: "COM0=/dev/ttyUSB0" is not COMn=DEVICE|report "${period[@]}" --port COM0=/dev/ttyUSB0
--port: "/dev/ttyUSB0" is not COMn=DEVICE|report "${period[@]}" --port /dev/ttyUSB0
--block: "xyz" is not a hexadecimal block id|inspect archive f.AR1 --block xyz
--from requires --block|inspect archive f.AR1 --from 2024-03-10
A subcommand is required|inspect
no command "frobnicate"|help frobnicate
CASES
