#!/usr/bin/env bash
# Builds the Debian package velorm_<version>_amd64.deb with CPack from the Release build in
# build/ (the one scripts/test.sh makes) and prints its path.
#   scripts/package.sh           build the package into build/package/
#   scripts/package.sh --check   build it, then check it without installing it into the system:
#                                its file list, the desktop entry, the manual pages, lintian,
#                                and the programs of an install into a scratch root
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh

install_packages
configure_and_build build -DCMAKE_BUILD_TYPE=Release
rm -f build/package/*.deb
cpack --config build/CPackConfig.cmake -B build/package >build/package.log ||
    { cat build/package.log >&2; exit 1; }
deb=$(ls build/package/velorm_*_amd64.deb)
echo "Package: $deb"
[ "${1:-}" = "--check" ] || exit 0

fail() {
    echo "package check: $*" >&2
    exit 1
}

# Every file an installation needs.
listing=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|')
for path in /usr/bin/velorm /usr/bin/velorm-cli /usr/bin/velorm-sim \
    /usr/share/velorm/replib/replib.ini /usr/share/velorm/replib/Reports/ \
    /usr/share/applications/velorm.desktop \
    /usr/share/icons/hicolor/scalable/apps/velorm.svg \
    /usr/share/icons/hicolor/48x48/apps/velorm.png /usr/share/icons/hicolor/256x256/apps/velorm.png \
    /usr/share/man/man1/velorm.1.gz /usr/share/man/man1/velorm-cli.1.gz \
    /usr/share/man/man1/velorm-sim.1.gz \
    /usr/share/doc/velorm/copyright /usr/share/doc/velorm/changelog.gz \
    /usr/share/doc/velorm/README.md /usr/share/doc/velorm/user-guide.md /usr/share/doc/velorm/cli.md; do
    grep -qxF "$path" <<<"$listing" || fail "$path is missing from the package"
done
! grep -q '^/usr/local\|/build/' <<<"$listing" || fail "a path of the build tree or /usr/local is packaged"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libxlsxwriter libqt6widgets6 libqt6charts6 libpangocairo-1.0-0; do
    grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done

root=$(mktemp -d "${TMPDIR:-/tmp}/velorm-package-XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

baked=$(grep -rlF "$PWD" "$root" || true)
[ -z "$baked" ] || fail "files name the source tree $PWD: $baked"
desktop-file-validate "$root/usr/share/applications/velorm.desktop" || fail "the desktop entry is not valid"
for page in "$root"/usr/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page") renders with warnings: $warnings"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q '^OPTIONS' || fail "$(basename "$page") has no options"
    ! zcat "$page" | grep -q '??' || fail "$(basename "$page") lost its Russian texts (\"??\")"
done
lintian_out=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
! grep -q '^E:' <<<"$lintian_out" || fail "lintian found errors: $lintian_out"

# The programs of the scratch root run from elsewhere, with the library and data installed
# beside them: a demo world is written and a report built from it, as PDF and as XLSX (which
# loads libxlsxwriter at run time).
(
    cd "$root"
    version=$("$root/usr/bin/velorm-cli" --version)
    [ "$version" = "$("$root/usr/bin/velorm-sim" --version)" ] || fail "velorm-cli and velorm-sim differ in version"
    echo "velorm-cli --version from the scratch root: $version"
    demo=$("$root/usr/bin/velorm-cli" demo --clock "2024-03-15 10:30" --out "$root/world" \
        --settings "$root/world/Velorm.ini")
    module=$(sed -n 's/^demo module: *//p' <<<"$demo")
    report=$(basename "$(ls "$module"/Reports/*.ini | head -1)" .ini)
    "$root/usr/bin/velorm-cli" report --settings "$root/world/Velorm.ini" --module "$module" \
        --report "$report" --kind hour --from "2024-03-14 00:00" --to "2024-03-14 03:00" \
        --pdf "$root/report.pdf" --xlsx "$root/report.xlsx" >/dev/null ||
        fail "velorm-cli report from the scratch root failed"
)
echo "Package checked: file list, desktop entry, manual pages, lintian, programs from a scratch root"
