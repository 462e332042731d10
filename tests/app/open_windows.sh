#!/usr/bin/env bash
# velorm's command line: --help and --version without a display, and a picture of every
# window opened by name over the main window of a demo world (offscreen platform).
set -euo pipefail
velorm=$1
cli=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Answered before any window system is touched.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=none "$velorm" --version | grep -qx "[0-9.]*"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=none "$velorm" --help >"$out/help"
for text in --screenshot --open --view-report quick-save preview "Exit codes"; do
    grep -q -- "$text" "$out/help" || { echo "velorm --help lacks $text" >&2; exit 1; }
done
# Wrong command lines: exit code 64 and one line saying what is wrong, before any window.
touch "$out/blank.frp"
while IFS='|' read -r message args; do
    set +e
    QT_QPA_PLATFORM=none "$velorm" $args >/dev/null 2>"$out/err"
    code=$?
    set -e
    [ "$code" -eq 64 ] && [ "$(wc -l <"$out/err")" -eq 1 ] && grep -qF -- "$message" "$out/err" || {
        echo "velorm $args: exit $code: $(cat "$out/err")" >&2; exit 1; }
done <<CASES
--open requires --screenshot|--open view
--open: desk not in {main,path|--screenshot $out/s.png --open desk
--frp FILE.frp goes with --open preview|--screenshot $out/s.png --open preview
--frp FILE.frp goes with --open preview|--screenshot $out/s.png --open view --frp $out/blank.frp
unknown option or argument "--bogus"|--bogus
CASES

# No display and no platform named: one line saying so and how to take a picture, exit 69.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$out/none" "$velorm" \
    >/dev/null 2>"$out/err"
code=$?
set -e
[ "$code" -eq 69 ] && [ "$(wc -l <"$out/err")" -eq 1 ] && grep -q "^velorm: no display found" "$out/err" &&
    grep -qF -- "--screenshot" "$out/err" || { echo "no display: exit $code: $(cat "$out/err")" >&2; exit 1; }

export XDG_CONFIG_HOME=$out/profile
"$cli" demo --clock "2024-03-15 10:30" --out "$out/world" --settings "$XDG_CONFIG_HOME/Ambrisk/Velorm/Velorm.ini" >/dev/null
cat >"$out/blank.frp" <<'FRP'
{"format":"velorm-frp","version":1,"pages":[{"width":794,"height":1122,"items":[
{"x":54,"y":40,"w":400,"h":30,"text":"Пробный бланк","font":"Arial","size":14,"style":1,
"align":0,"frame":0,"frameWidth":1}]}]}
FRP

# Every window opens and is taken: its picture is a PNG, and the windows' titles all differ
# (a window that did not open would leave the main window to be taken). Taken twice, the
# pictures leave the world and the profile as they were: every file the same.
snapshot() { (cd "$out" && find world profile -type f -print0 | sort -z | xargs -0 md5sum); }
snapshot >"$out/files.before"
for round in 1 2; do
while IFS='|' read -r window extra; do
    shot=$out/$window.png
    QT_QPA_PLATFORM=offscreen "$velorm" --screenshot "$shot" --open "$window" $extra \
        >"$out/stdout" 2>"$out/err" || { echo "--open $window failed: $(cat "$out/err")" >&2; exit 1; }
    grep -q "^Window \".*\" saved as $shot$" "$out/stdout" || { echo "--open $window: $(cat "$out/stdout")" >&2; exit 1; }
    sed -n 's/^Window "\(.*\)" saved as .*/\1/p' "$out/stdout" >>"$out/titles"
    head -c 8 "$shot" | od -An -tx1 | grep -q "89 50 4e 47 0d 0a 1a 0a"
done <<CASES
main|
path|
editor|
link|
link-reports|
import|
view|
quick-save|
preview|--frp $out/blank.frp
CASES
done
snapshot >"$out/files.after"
diff "$out/files.before" "$out/files.after" >&2 || { echo "taking pictures changed the files above" >&2; exit 1; }
[ "$(sort -u "$out/titles" | wc -l)" -eq 8 ] || { echo "titles:" >&2; cat "$out/titles" >&2; exit 1; }

# The view window's chart page after reading the flash module's last whole day: the reading
# must succeed (it would say why on standard error). No display and no platform named:
# --screenshot takes the offscreen platform itself.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$velorm" --screenshot "$out/view-chart.png" --open view-chart \
    >"$out/stdout" 2>"$out/err" || { echo "--open view-chart failed: $(cat "$out/err")" >&2; exit 1; }
grep -q "saved as $out/view-chart.png$" "$out/stdout"
! grep -q "^velorm:" "$out/err" || { cat "$out/err" >&2; exit 1; }
head -c 8 "$out/view-chart.png" | od -An -tx1 | grep -q "89 50 4e 47 0d 0a 1a 0a"

# A report that cannot be read (its controller does not answer) ends the program with the reason
# instead of waiting for someone to close a message box.
link=$out/world/Modules/07A1_5678/07A1_5678.ini
sed -i "s/^Port=.*/Port=1/" "$link"
set +e
timeout 120 env QT_QPA_PLATFORM=offscreen "$velorm" --screenshot "$out/unread.png" \
    --view-report 07A1_5678/00000001 --from "2024-03-14 00:00" --to "2024-03-14 02:00" \
    >/dev/null 2>"$out/err"
code=$?
set -e
[ "$code" -eq 1 ] && grep -q "reading failed" "$out/err" && [ ! -e "$out/unread.png" ] || {
    echo "unreadable report: exit $code: $(cat "$out/err")" >&2; exit 1; }
