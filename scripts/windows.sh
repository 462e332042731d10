#!/usr/bin/env bash
# The Windows build of velorm-cli and velorm-sim, from Debian: builds the libraries if they
# are missing (scripts/windows-sdk.sh), cross-builds into build-windows/, runs the Qt-free
# tests under Wine without a display, makes a demo world and its reports (PDF, workbook, CSV)
# with velorm-cli.exe under Wine (also in a folder with Cyrillic letters, with the tests) and
# checks the PDF, and packs build-windows/velorm-<version>-win64.zip.
#   scripts/windows.sh [--build-only] [--no-tests] [--no-cli-tests] [--exclude REGEX]
#     --build-only     the libraries and the cross build only
#     --no-tests       no tests (neither the test executables nor the tests/cli scripts)
#     --no-cli-tests   not the tests/cli scripts
#     --exclude REGEX  leaves out the tests whose names match (ctest -E)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh

build_only=0
run_tests=1
run_cli_tests=1
exclude=()
while [ $# -gt 0 ]; do
    case $1 in
        --build-only) build_only=1 ;;
        --no-tests) run_tests=0 ;;
        --no-cli-tests) run_cli_tests=0 ;;
        --exclude) exclude=(-E "$2"); shift ;;
        *) echo "usage: $0 [--build-only] [--no-tests] [--no-cli-tests] [--exclude REGEX]" >&2; exit 2 ;;
    esac
    shift
done

host=x86_64-w64-mingw32
build=build-windows
step_start=$SECONDS
# Prints how long the step since the previous call took.
step_done() {
    echo "== $1: $((SECONDS - step_start)) s"
    step_start=$SECONDS
}

sdk=$(scripts/windows-sdk.sh --print-prefix)
scripts/windows-sdk.sh
export VELORM_WINSDK=$sdk
export VELORM_WINEPREFIX=$PWD/$build/wine
VELORM_PACKAGES=(poppler-utils fonts-liberation zip unzip python3)
install_packages
step_done "Windows SDK"

cmake --preset windows -DVELORM_WINSDK="$sdk" >/dev/null
cmake --build "$build" -j"$(nproc)"
step_done "cross build"
[ "$build_only" = 1 ] && exit 0

wine() { scripts/windows/wine-run.sh "$@"; }
# The first start makes the Wine prefix (about 20 s): done here, not inside a test's time-out.
wine cmd /c exit
if [ "$run_tests" = 1 ]; then
    ctest --preset windows "${exclude[@]}"
    step_done "tests under Wine"
fi

# --- The command-line tests of tests/cli with the Windows programs --------------------------
# Each script is given commands that start the .exe files under Wine; Linux paths reach them
# as paths on drive Z:.
bin=$PWD/$build/wine-bin
mkdir -p "$bin"
for program in velorm-cli=src/velorm-cli.exe velorm-sim=tools/sim/velorm-sim.exe; do
    printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$PWD/scripts/windows/wine-run.sh" \
        "$PWD/$build/${program#*=}" >"$bin/${program%%=*}"
    chmod +x "$bin/${program%%=*}"
done
if [ "$run_tests" = 1 ] && [ "$run_cli_tests" = 1 ]; then
    for test in tests/cli/*.sh; do
        echo "-- $test"
        "$test" "$bin/velorm-cli" "$bin/velorm-sim"
    done
    step_done "command-line tests under Wine"
fi

# --- The demo world and its reports ---------------------------------------------------------

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cli=$build/src/velorm-cli.exe
# demo_report FOLDER: a demo world in FOLDER and the hourly report of its flash-disk module as
# FOLDER/отчет.pdf, .xlsx and .csv.
demo_report() {
    local world=$1
    wine "$cli" demo --clock "2024-03-15 10:30" --out "$world" --settings "$world/Velorm.ini" >/dev/null
    wine "$cli" report --module "$world/Modules/07A1_1234" --report 00000001 --kind hour \
        --settings "$world/Velorm.ini" --from "2024-03-10 00:00" --to "2024-03-10 06:00" \
        --pdf "$world/отчет.pdf" --xlsx "$world/отчет.xlsx" --csv "$world/отчет.csv"
}
world="$out/demo world"
demo_report "$world"
if [ "$run_tests" = 1 ]; then
    # Cyrillic letters in every path the commands get.
    demo_report "$out/Демо мир"
    cmp -s "$out/Демо мир/отчет.csv" "$world/отчет.csv" ||
        { echo "the report differs in a folder with Cyrillic letters" >&2; exit 1; }
fi

text=$(pdftotext -layout "$world/отчет.pdf" -)
for piece in "Ведомость учета тепловой энергии за час" "Q, Гкал" "T1, °C" "10.03.24" "05:00" \
    "Итого" "Ответственный за учет:"; do
    grep -qF -- "$piece" <<<"$text" || { echo "PDF lacks: $piece" >&2; echo "$text" >&2; exit 1; }
done
fonts=$(pdffonts "$world/отчет.pdf")
# Every font is a Liberation font, embedded (the "emb" column).
if ! grep -q Liberation <<<"$fonts" || grep -v Liberation <<<"$fonts" | tail -n +3 | grep -q .; then
    echo "PDF fonts are not the shipped Liberation fonts:" >&2
    echo "$fonts" >&2
    exit 1
fi
if awk 'NR > 2 && $(NF - 4) != "yes"' <<<"$fonts" | grep -q .; then
    echo "PDF fonts not embedded:" >&2
    echo "$fonts" >&2
    exit 1
fi
unzip -l "$world/отчет.xlsx" | grep -q "xl/worksheets/sheet1.xml" ||
    { echo "the workbook has no sheet" >&2; exit 1; }
grep -q "Итого" "$world/отчет.csv" || { echo "the CSV has no total line" >&2; exit 1; }
step_done "demo reports under Wine"

# --- The zip -------------------------------------------------------------------------------

runtime=$(dirname "$($host-g++-posix -print-libgcc-file-name)")
dll_dirs=("$sdk/bin" "/usr/$host/lib" "$runtime")

# Prints the paths of the DLLs the given programs and libraries need, those they need in
# turn, and so on; Windows' own DLLs (found in none of the folders) are left out.
dll_closure() {
    local -A seen=()
    local queue=("$@") file name dir path
    while [ ${#queue[@]} -gt 0 ]; do
        file=${queue[0]}
        queue=("${queue[@]:1}")
        while read -r name; do
            [ -n "${seen[${name,,}]:-}" ] && continue
            seen[${name,,}]=1
            for dir in "${dll_dirs[@]}"; do
                path=$(find "$dir" -maxdepth 1 -iname "$name" | head -n 1)
                if [ -n "$path" ]; then
                    echo "$path"
                    queue+=("$path")
                    break
                fi
            done
        done < <($host-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
    done
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=velorm-$version-win64
stage=$build/$name
rm -rf "$stage" "$build/$name.zip"
mkdir -p "$stage/fonts"
programs=("$cli" "$build/tools/sim/velorm-sim.exe")
# The workbook library is loaded only when a workbook is written, so no program imports it.
xlsx_dll=$(find "$sdk/bin" -maxdepth 1 -name 'libxlsxwriter*.dll' | head -n 1)
cp "${programs[@]}" "$xlsx_dll" "$stage/"
dll_closure "${programs[@]}" "$xlsx_dll" | sort -u | xargs -r cp -t "$stage/"
$host-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll
cmake -DCLI="scripts/windows/wine-run.sh;$cli" -DOUT="$PWD/$stage/replib" -P cmake/MakeReportLibrary.cmake
cp scripts/windows/fonts.conf scripts/windows/font-aliases.conf "$stage/fonts/"
cp /usr/share/fonts/truetype/liberation/Liberation{Sans,Serif,Mono}-*.ttf "$stage/fonts/"
cp /usr/share/doc/fonts-liberation/copyright "$stage/fonts/LICENSE-Liberation.txt"
sed 's/$/\r/' docs/windows.md >"$stage/README.txt"
(cd "$build" && zip -qr "$name.zip" "$name")
step_done "zip"

# The unpacked zip works on its own: no DLL path, its own fonts, a relative working folder.
unpacked=$out/unpacked
unzip -q "$build/$name.zip" -d "$unpacked"
zip_cli() {
    (cd "$unpacked" && env -u FONTCONFIG_FILE LC_ALL=ru_RU.UTF-8 WINEPATH="" WINEPREFIX="$VELORM_WINEPREFIX" \
        WINEDEBUG=-all /usr/lib/wine/wine64 "$name/velorm-cli.exe" "$@")
}
zip_cli demo --clock "2024-03-15 10:30" --out world --settings world/Velorm.ini >/dev/null
zip_cli report --module world/Modules/07A1_1234 --report 00000001 --kind hour \
    --settings world/Velorm.ini --from "2024-03-10 00:00" --to "2024-03-10 06:00" \
    --pdf world/z.pdf --xlsx world/z.xlsx
pdffonts "$unpacked/world/z.pdf" | grep -q "Liberation.* yes " ||
    { echo "the zip's program wrote no embedded Liberation font" >&2; exit 1; }
unzip -l "$unpacked/world/z.xlsx" | grep -q "xl/worksheets/sheet1.xml" ||
    { echo "the zip's program wrote no workbook" >&2; exit 1; }
ls -l "$build/$name.zip"
step_done "zip checked"
