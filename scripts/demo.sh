#!/usr/bin/env bash
# Installs what Velorm needs, builds it and starts velorm on a demo world in a throw-away
# profile (the user's own settings are never touched), with velorm-sim answering as the demo
# controller on UDP loopback while it runs. Without a display it saves screenshots (offscreen
# platform) of the main window, of the report form editor (a form open on its columns page),
# of the link window, of the report view window with the hourly report of each demo module read
# and of the import window after importing the demo's old reports, and prints the reports of the
# flash-disk module and of the controller module.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
source scripts/lib/sim.sh

install_packages
configure_and_build build -DCMAKE_BUILD_TYPE=Release

world=$(mktemp -d "${TMPDIR:-/tmp}/velorm-demo-XXXXXX")
export XDG_CONFIG_HOME="$world/profile"
settings="$XDG_CONFIG_HOME/Ambrisk/Velorm/Velorm.ini"
demo_out=$(build/src/velorm-cli demo --out "$world/world" --settings "$settings")
echo "$demo_out"
echo "Demo world: $world/world (profile in $XDG_CONFIG_HOME)"

# The simulator command line the demo printed: "velorm-sim --config FILE --udp PORT".
read -r -a sim_args <<<"$(sed -n 's/^controller simulator: *velorm-sim //p' <<<"$demo_out")"
trap '[ -n "${SIM_PID:-}" ] && kill "$SIM_PID" 2>/dev/null; wait 2>/dev/null || true' EXIT
start_velorm_sim build/tools/sim/velorm-sim "$world/velorm-sim.log" "${sim_args[@]}"
echo "velorm-sim answers as the demo controller on UDP port $SIM_PORT (log $world/velorm-sim.log)"

# The archives run up to now: yesterday's first half-day reads on both modules.
from="$(date -d yesterday +%F) 00:00"
to="$(date -d yesterday +%F) 12:00"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    shot="$world/velorm-main-window.png"
    QT_QPA_PLATFORM=offscreen build/src/velorm --screenshot "$shot" 2> >(grep -v -e XDG_RUNTIME_DIR -e propagateSizeHints >&2)
    echo "Screenshot of the main window: $shot"
    editor="$world/velorm-report-editor.png"
    (velorm="$PWD/build/src/velorm"; cd "$world/world" && QT_QPA_PLATFORM=offscreen "$velorm" --screenshot "$editor" \
        --open editor) 2> >(grep -v -e XDG_RUNTIME_DIR -e propagateSizeHints >&2)
    echo "Screenshot of the report form editor with a form open on its columns page: $editor"
    link="$world/velorm-link-window.png"
    QT_QPA_PLATFORM=offscreen build/src/velorm --screenshot "$link" --open link 2> >(grep -v -e XDG_RUNTIME_DIR -e propagateSizeHints >&2)
    echo "Screenshot of the link window with the controller module's link page: $link"
    reports="$world/velorm-link-reports.png"
    QT_QPA_PLATFORM=offscreen build/src/velorm --screenshot "$reports" --open link-reports 2> >(grep -v -e XDG_RUNTIME_DIR -e propagateSizeHints >&2)
    echo "Screenshot of the link window's page \"Отчеты\" with a report's column assignments: $reports"
    for module in 07A1_1234 07A1_5678; do
        view="$world/velorm-report-view-$module.png"
        QT_QPA_PLATFORM=offscreen build/src/velorm --screenshot "$view" --view-report "$module/00000001" \
            --from "$from" --to "$to" 2> >(grep -v -e XDG_RUNTIME_DIR -e propagateSizeHints >&2)
        echo "Screenshot of the report view with the hourly report of module $module: $view"
    done
    import="$world/velorm-import.png"
    QT_QPA_PLATFORM=offscreen build/src/velorm --screenshot "$import" --open import 2> >(grep -v -e XDG_RUNTIME_DIR -e propagateSizeHints >&2)
    echo "Screenshot of the import window after importing $world/world/OldReports: $import"
    quick="$world/velorm-quick-save.png"
    QT_QPA_PLATFORM=offscreen build/src/velorm --screenshot "$quick" --open quick-save 2> >(grep -v -e XDG_RUNTIME_DIR -e propagateSizeHints >&2)
    echo "Screenshot of the quick save after saving every report: $quick"
    for module in 07A1_1234 07A1_5678; do
        echo
        echo "Hourly report of module $module ($(sed -n 's/^VS=0/controller over UDP/p; s/^VS=1/flash-disk directory/p' \
            "$world/world/Modules/$module/$module.ini")), $from - $to:"
        build/src/velorm-cli report --settings "$settings" --module "$module" --report 00000001 \
            --kind hour --from "$from" --to "$to"
    done
else
    cat <<NOTE

What to try: menu "Отчеты" -> "Просмотр отчетных бланков"; pick the module
"ТК-12 ул. Садовая, 12 (1234)" (read from the demo flash disk) or "ЦТП-4 ул. Лесная, 5 (5678)"
(the simulated controller), the form "Часовая ведомость", a period such as $from - $to
(the archives run up to now), then "Считать". The daily form "Суточная ведомость" reads
daily records of the flash-disk module. "Сохранить" in the PDF group writes the report as PDF.
NOTE
    # Started in the demo world, so the editor finds the world's report library (replib).
    velorm="$PWD/build/src/velorm"
    (cd "$world/world" && "$velorm")
fi
