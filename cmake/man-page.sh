#!/usr/bin/env bash
# Writes the gzip-compressed manual page of a program from its own --help and --version (through
# help2man), with the --help of every command and sub-command in a COMMANDS section and a SEE
# ALSO section naming the other programs and the installed documentation.
#   man-page.sh PROGRAM "ONE-LINE DESCRIPTION" OUT.1.gz
set -euo pipefail
program=$1
description=$2
out=$3

# Defaults that depend on the machine read the same on every machine: the settings file under
# "~/.config", and numbers in the C locale; the texts in UTF-8 (help2man reads them in its own
# locale, which is "C" unless told).
export HOME='~' LC_ALL=C.UTF-8
unset XDG_CONFIG_HOME
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(date -r "$program" +%s)}"

# The names listed under "Subcommands:" in a help text.
subcommands() {
    sed -n '/^Subcommands:/,/^$/{s/^  \([a-z][a-z0-9-]*\) .*/\1/p}' | grep -vx help || true
}

# The help of every command, depth first, as roff text that keeps its lines.
commands_section() {
    local words=("$@")
    local name
    for name in $("$program" "${words[@]}" --help | subcommands); do
        printf '.SS "%s"\n.nf\n' "${words[*]:+${words[*]} }$name"
        "$program" "${words[@]}" "$name" --help |
            sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
        printf '.fi\n'
        commands_section "${words[@]}" "$name"
    done
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$program")
{
    body=$(commands_section)
    [ -z "$body" ] || printf '[COMMANDS]\n%s\n' "$body"
    printf '[SEE ALSO]\n'
    for other in velorm velorm-cli velorm-sim; do
        [ "$other" = "$name" ] || printf '.BR %s (1),\n' "$other"
    done
    printf 'and the user guide user-guide.md and the CLI reference cli.md in the\n'
    printf 'documentation directory (/usr/share/doc/velorm when installed from the package).\n'
} >"$work/include"
help2man --locale=C.UTF-8 --no-info --no-discard-stderr --name="$description" --include="$work/include" \
    --output="$work/page.1" "$program"
gzip -9n <"$work/page.1" >"$out"
