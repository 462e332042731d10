#!/usr/bin/env bash
# Takes every picture of the user guide (docs/images/*.png) anew on a fresh demo world, with
# velorm-sim answering as the demo controller, on Qt's offscreen platform (no display needed).
# Uses the programs of the Release build in build/ (scripts/test.sh makes it) and squeezes the
# pictures with pngquant when it is installed. Run it after a window changes:
#   docs/guide-pictures.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
source scripts/lib/sim.sh

cmake --build build -j"$(nproc)" --target velorm velorm-cli velorm-sim >/dev/null
velorm=$PWD/build/src/velorm
cli=$PWD/build/src/velorm-cli
images=$PWD/docs/images
mkdir -p "$images"

# A fixed place, so the paths the windows show stay the same from one run to the next.
world=${TMPDIR:-/tmp}/velorm-guide
shots=$(mktemp -d "${TMPDIR:-/tmp}/velorm-pictures-XXXXXX")
rm -rf "$world"
trap '[ -n "${SIM_PID:-}" ] && kill "$SIM_PID" 2>/dev/null; wait 2>/dev/null || true; rm -rf "$world" "$shots"' EXIT
export XDG_CONFIG_HOME="$world/profile" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
settings="$XDG_CONFIG_HOME/Ambrisk/Velorm/Velorm.ini"
demo=$("$cli" demo --out "$world" --settings "$settings")
flash_module=$(basename "$(sed -n 's/^demo module: *//p' <<<"$demo")")
controller_module=$(basename "$(sed -n 's/^controller module: *//p' <<<"$demo")")
read -r -a sim_args <<<"$(sed -n 's/^controller simulator: *velorm-sim //p' <<<"$demo")"
start_velorm_sim build/tools/sim/velorm-sim "$shots/velorm-sim.log" "${sim_args[@]}"

# picture NAME VELORM-ARGS...: takes docs/images/NAME.png, started in the demo world so that the
# editor finds the world's report library.
picture() {
    local name=$1
    shift
    (cd "$world" && "$velorm" --screenshot "$shots/$name.png" "$@" >/dev/null) \
        2> >(grep -v -e XDG_RUNTIME_DIR -e propagateSizeHints >&2)
    squeeze "$shots/$name.png" "$images/$name.png"
}

# squeeze FROM TO: the picture with fewer colours when pngquant is there, else as it is.
squeeze() {
    if command -v pngquant >/dev/null; then
        pngquant --force --strip --speed 1 64 --output "$2" "$1"
    else
        cp "$1" "$2"
    fi
}

# The archives run up to now, and the quick save's picture saves yesterday's reports: the
# reports are read for the first half of yesterday.
day=$(date -d yesterday +%F)
period=(--from "$day 00:00" --to "$day 12:00")
picture main
picture path --open path
picture editor --open editor
picture link --open link
picture link-reports --open link-reports
picture view --open view
picture view-flash --view-report "$flash_module/00000001" "${period[@]}"
picture view-controller --view-report "$controller_module/00000001" "${period[@]}"
picture view-chart --open view-chart
# The command line's chart: the archives run up to now, so the last two hours are missing.
"$cli" report --settings "$settings" --module "$flash_module" --report 00000001 --kind hour \
    --from "$(date -d '-22 hours' '+%F %H:00')" --to "$(date -d '+2 hours' '+%F %H:00')" \
    --chart "$shots/chart-cli.png" --size 900x420 --columns 2,3
squeeze "$shots/chart-cli.png" "$images/chart-cli.png"
"$cli" report --settings "$settings" --module "$flash_module" --report 00000001 --kind hour \
    "${period[@]}" --frp "$shots/report.frp" --pdf "$shots/report.pdf"
picture preview --open preview --frp "$shots/report.frp"
pdftoppm -png -r 60 -singlefile "$shots/report.pdf" "$shots/pdf"
squeeze "$shots/pdf.png" "$images/pdf.png"

# The printed table with a special header of two rows: the temperature columns under one
# merged cell.
report_file=$world/Modules/$flash_module/Reports/00000001.ini
sed -i -e '/^ExtraTHeader=/d' -e 's/^\[Report\]/[Report]\nExtraTHeader=1/' "$report_file"
mkdir -p "$(dirname "$report_file")/THead"
cp data/examples/two-row-heading.ini "$(dirname "$report_file")/THead/00000001TabHead.ini"
"$cli" report --settings "$settings" --module "$flash_module" --report 00000001 --kind hour \
    --from "$day 00:00" --to "$day 04:00" --pdf "$shots/special.pdf"
pdftoppm -png -r 72 -singlefile -x 40 -y 20 -W 520 -H 230 "$shots/special.pdf" "$shots/two-row-heading"
squeeze "$shots/two-row-heading.png" "$images/two-row-heading.png"
sed -i 's/^ExtraTHeader=1$/ExtraTHeader=0/' "$report_file"

picture quick-save --open quick-save
picture import --open import
ls -l "$images"
