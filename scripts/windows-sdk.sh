#!/usr/bin/env bash
# Builds the third-party libraries velorm-cli, velorm-sim and the tests use, for 64-bit
# Windows, from Debian 12's source packages with the MinGW-w64 cross compilers, into a cache
# folder: $VELORM_WINSDK, by default ~/.cache/velorm-winsdk/<hash of this script and its
# files>, so that a changed recipe or version builds a new folder beside the old one.
#
#   scripts/windows-sdk.sh                 builds what is missing (a stamp per package)
#   scripts/windows-sdk.sh --print-prefix  prints the folder without building
#
# First the libraries the cross build of the project needs besides the PDF stack (googletest,
# the zip library, the workbook library and the header-only ones), then the file .base-ready;
# then the PDF stack (glib, cairo, pango and what they use) and the file .ready.
# Only Debian's package archive is used: sources by "apt-get source", pinned to the versions
# below; the compilers, zlib for MinGW and the build tools are Debian packages too.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
files=$here/windows/sdk
host=x86_64-w64-mingw32

# Source package and Debian 12 version, in build order.
base_packages=(
    googletest=1.12.1-0.2
    minizip=1.1-8+deb12u1
    libxlsxwriter=1.1.4-2
    nlohmann-json3=3.11.2-2
    cli11=2.1.2+ds-1
    libsimpleini=4.19+dfsg-1
)
pdf_packages=(
    libffi=3.4.4-1
    pcre2=10.42-1
    glib2.0=2.74.6-2+deb12u9
    libpng1.6=1.6.39-2+deb12u5
    pixman=0.42.2-1
    freetype=2.12.1+dfsg-5+deb12u4
    expat=2.5.0-1+deb12u2
    fontconfig=2.14.1-4
    fribidi=1.0.8-2.1
    harfbuzz=6.0.0+dfsg-3
    cairo=1.16.0-7
    pango1.0=1.50.12+ds-1
)
# libsimpleini's source files are missing from some mirrors; its -dev package holds the same
# header.
simpleini_binary=libsimpleini-dev=4.19+dfsg-1+b1

tool_packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    libz-mingw-w64-dev wine64 meson ninja-build cmake pkg-config dpkg-dev xz-utils bzip2
    python3 gperf libglib2.0-dev-bin
)

cache=${XDG_CACHE_HOME:-$HOME/.cache}/velorm-winsdk
if [ -z "${VELORM_WINSDK:-}" ]; then
    hash=$(cat "$0" "$files"/* | sha256sum | cut -c1-12)
    VELORM_WINSDK=$cache/$hash
fi
sdk=$VELORM_WINSDK
if [ "${1:-}" = "--print-prefix" ]; then
    echo "$sdk"
    exit 0
fi

# --- Tools and the source archive --------------------------------------------------------

source "$here/lib/common.sh"
VELORM_PACKAGES=("${tool_packages[@]}")
install_packages
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ! apt-cache showsrc zlib 2>/dev/null | grep -q '^Package:'; then
    echo "Adding Debian 12's source archive to apt"
    $sudo tee /etc/apt/sources.list.d/velorm-deb-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    $sudo apt-get update -qq
fi

# The SDK's builds are measured and shipped as they are: no compiler cache.
export CCACHE_DISABLE=1
jobs=$(nproc)
downloads=${VELORM_WINSDK_SOURCES:-$cache/sources}
work=$sdk/.work
mkdir -p "$sdk"/{bin,lib/pkgconfig,include,share} "$sdk/.stamps" "$work" "$downloads"
echo "Windows SDK: $sdk"

export PKG_CONFIG_LIBDIR=$sdk/lib/pkgconfig:$sdk/share/pkgconfig:/usr/$host/lib/pkgconfig
unset PKG_CONFIG_PATH

cat >"$sdk/cross.meson" <<EOF
[binaries]
c = '$host-gcc-posix'
cpp = '$host-g++-posix'
ar = '$host-ar'
strip = '$host-strip'
windres = '$host-windres'
pkgconfig = 'pkg-config'

[properties]
pkg_config_libdir = ['$sdk/lib/pkgconfig', '$sdk/share/pkgconfig', '/usr/$host/lib/pkgconfig']

[built-in options]
c_args = ['-I$sdk/include']
cpp_args = ['-I$sdk/include']
c_link_args = ['-L$sdk/lib']
cpp_link_args = ['-L$sdk/lib']

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
EOF

# --- Steps shared by the packages --------------------------------------------------------

# fetch NAME=VERSION: the source package's files in the download folder (kept across SDKs).
fetch() {
    local done=$downloads/.fetched-${1//[:\/]/_}
    [ -f "$done" ] && return 0
    (cd "$downloads" && apt-get source --download-only -qq "$1" 2>&1 |
        { grep -v '^W: Download is performed unsandboxed' >&2 || true; }) || return 1
    touch "$done"
}

# unpack NAME=VERSION: a fresh source tree with Debian's patches applied, in $src.
unpack() {
    local name=${1%%=*} version=${1#*=}
    src=$work/$name
    rm -rf "$src"
    dpkg-source --no-check -x "$downloads/${name}_${version#*:}.dsc" "$src" >/dev/null
}

# unpack_original NAME=VERSION: the upstream tarball alone, in $src (for packages whose
# Debian changes need tools of another version or whose Debian diff is not in the archive).
unpack_original() {
    local name=${1%%=*} version=${1#*=}
    local upstream=${version#*:}
    upstream=${upstream%-*}
    src=$work/$name
    rm -rf "$src"
    mkdir -p "$src"
    tar -xf "$downloads/${name}_${upstream}.orig.tar."* -C "$src" --strip-components=1
}

meson_install() {
    meson setup "$src/_build" "$src" --cross-file "$sdk/cross.meson" --prefix "$sdk" \
        --libdir lib --buildtype release --default-library shared --wrap-mode nodownload \
        "$@" >"$src/_configure.log" || { tail -n 40 "$src/_configure.log"; return 1; }
    ninja -C "$src/_build" -j"$jobs" install >"$src/_build.log" || { tail -n 40 "$src/_build.log"; return 1; }
}

cmake_install() {
    cmake -S "$src" -B "$src/_build" -G Ninja --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64 \
        -DCMAKE_C_COMPILER=$host-gcc-posix -DCMAKE_CXX_COMPILER=$host-g++-posix \
        -DCMAKE_RC_COMPILER=$host-windres -DCMAKE_FIND_ROOT_PATH="$sdk;/usr/$host" \
        -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY \
        -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY \
        -DCMAKE_INSTALL_PREFIX="$sdk" -DCMAKE_INSTALL_LIBDIR=lib "$@" >"$src/_configure.log" ||
        { tail -n 40 "$src/_configure.log"; return 1; }
    cmake --build "$src/_build" -j"$jobs" >"$src/_build.log" || { tail -n 40 "$src/_build.log"; return 1; }
    cmake --install "$src/_build" >/dev/null
}

autotools_configure() {
    (cd "$src" && ./configure --host=$host --prefix="$sdk" --enable-shared --disable-static \
        CC=$host-gcc-posix CXX=$host-g++-posix CPPFLAGS="-I$sdk/include" LDFLAGS="-L$sdk/lib" \
        "$@" >_configure.log) || { tail -n 40 "$src/_configure.log"; return 1; }
}

# make_install DIR: builds and installs one folder of a configured tree.
make_install() {
    make -C "$1" -j"$jobs" install >"$src/_build.log" 2>&1 || { tail -n 40 "$src/_build.log"; return 1; }
}

# Drops the named "subdir('...')" lines (programs, tests, examples) from a meson.build.
drop_meson_subdirs() {
    local file=$1
    shift
    for dir in "$@"; do
        sed -i "/^ *subdir('$dir')/d" "$file"
    done
}

# --- The packages ------------------------------------------------------------------------

build_googletest() {
    unpack "$1"
    cmake_install -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# The zip library as Debian's libminizip-dev has it: headers in include/minizip, a static
# library (the programs then need no minizip DLL), the Windows file functions included.
build_minizip() {
    unpack "$1"
    mkdir -p "$src/_build" "$sdk/include/minizip"
    for file in ioapi unzip zip iowin32; do
        $host-gcc-posix -O2 -c "$src/$file.c" -I"$src" -o "$src/_build/$file.o"
    done
    $host-ar rcs "$sdk/lib/libminizip.a" "$src/_build/"*.o
    cp "$src"/{ioapi,unzip,zip,iowin32,crypt}.h "$sdk/include/minizip/"
    cat >"$sdk/lib/pkgconfig/minizip.pc" <<EOF
prefix=$sdk
libdir=\${prefix}/lib
includedir=\${prefix}/include/minizip

Name: minizip
Description: Minizip zip file manipulation library
Version: 1.1
Requires: zlib
Libs: -L\${libdir} -lminizip
Cflags: -I\${includedir}
EOF
}

# A DLL with its own copy of the zip code, as the programs load it only for workbooks.
build_libxlsxwriter() {
    unpack "$1"
    cmake_install -DBUILD_SHARED_LIBS=ON -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF
}

build_nlohmann-json3() {
    unpack "$1"
    cmake_install -DJSON_BuildTests=OFF -DJSON_Install=ON
}

build_cli11() {
    unpack "$1"
    cmake_install -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF \
        -DCLI11_PRECOMPILED=OFF
}

build_libsimpleini() {
    if fetch "$1" 2>/dev/null; then
        unpack "$1"
        cp "$src/SimpleIni.h" "$sdk/include/"
    else
        echo "libsimpleini: source not in the archive, header from $simpleini_binary"
        rm -rf "$work/libsimpleini" && mkdir -p "$work/libsimpleini"
        (cd "$work/libsimpleini" && apt-get download -qq "$simpleini_binary" 2>&1 |
            grep -v '^W: Download is performed unsandboxed' || true)
        dpkg-deb -x "$work/libsimpleini/"*.deb "$work/libsimpleini/root"
        cp "$work/libsimpleini/root/usr/include/SimpleIni.h" "$sdk/include/"
    fi
}

# glib needs libintl; this stand-in translates nothing (the programs ship no translations).
build_libintl() {
    mkdir -p "$work/libintl"
    $host-gcc-posix -O2 -c "$files/libintl.c" -I"$files" -o "$work/libintl/libintl.o"
    $host-ar rcs "$sdk/lib/libintl.a" "$work/libintl/libintl.o"
    cp "$files/libintl.h" "$sdk/include/"
}

build_libffi() {
    unpack "$1"
    autotools_configure --disable-docs --disable-multi-os-directory
    make_install "$src"
}

build_pcre2() {
    unpack "$1"
    autotools_configure --enable-pcre2-8 --disable-pcre2-16 --disable-pcre2-32 \
        --disable-pcre2grep-jit
    make_install "$src"
}

build_glib2.0() {
    unpack "$1"
    drop_meson_subdirs "$src/meson.build" fuzzing
    meson_install -Dtests=false -Dinstalled_tests=false -Dnls=disabled -Dman=false \
        -Dgtk_doc=false -Dlibmount=disabled -Dselinux=disabled -Dxattr=false \
        -Dsysprof=disabled -Dlibelf=disabled -Ddtrace=false -Dsystemtap=false
}

build_libpng1.6() {
    unpack "$1"
    autotools_configure
    make_install "$src"
}

build_pixman() {
    fetch_original "$1"
    unpack_original "$1"
    meson_install -Dtests=disabled -Dgtk=disabled -Dlibpng=disabled -Dopenmp=disabled
}

build_freetype() {
    unpack "$1"
    meson_install -Dbrotli=disabled -Dbzip2=disabled -Dharfbuzz=disabled -Dpng=enabled \
        -Dtests=disabled -Dzlib=system
}

# Debian's tarball is the upstream repository: CMake in its expat/ folder. Debian's fixes
# test XML_DTD for 1, the value its autotools build gives it.
build_expat() {
    unpack "$1"
    src=$src/expat
    sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$src/expat_config.h.cmake"
    cmake_install -DEXPAT_SHARED_LIBS=ON -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
        -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF
}

build_fontconfig() {
    unpack "$1"
    meson_install -Ddoc=disabled -Dnls=disabled -Dtests=disabled -Dtools=disabled \
        -Dcache-build=disabled
}

build_fribidi() {
    unpack "$1"
    drop_meson_subdirs "$src/meson.build" bin test
    meson_install -Ddocs=false
}

build_harfbuzz() {
    unpack "$1"
    drop_meson_subdirs "$src/meson.build" util
    meson_install -Dglib=enabled -Dgobject=disabled -Dcairo=disabled -Dchafa=disabled \
        -Dicu=disabled -Dfreetype=enabled -Dtests=disabled -Dintrospection=disabled \
        -Ddocs=disabled
}

# The upstream tarball: Debian's changes to cairo 1.16 regenerate its build files with
# automake 1.15. Its configure adds _FORTIFY_SOURCE, which MinGW's C library cannot serve.
# Fonts come from fontconfig and FreeType, as on Linux, so that a report lays out the same;
# without the Windows surface, cairo-dll-main.c sets up cairo's locks. Only the library is
# built (its tests and tools are not needed).
build_cairo() {
    unpack_original "$1"
    sed -i 's/-Wp,-D_FORTIFY_SOURCE=2//g' "$src/configure"
    cat "$files/cairo-dll-main.c" >>"$src/src/cairo-mutex.c"
    autotools_configure --enable-ft --enable-fc --enable-pdf --enable-png --disable-xlib \
        --disable-xcb --disable-win32 --disable-win32-font --disable-gobject --disable-trace \
        --disable-interpreter --disable-symbol-lookup --disable-full-testing --disable-gtk-doc
    make_install "$src/src"
}

build_pango1.0() {
    unpack "$1"
    drop_meson_subdirs "$src/meson.build" utils examples tests tools
    meson_install -Dintrospection=disabled -Dgtk_doc=false -Dinstall-tests=false \
        -Dlibthai=disabled -Dxft=disabled -Dcairo=enabled -Dfontconfig=enabled \
        -Dfreetype=enabled -Dsysprof=disabled
}

# pixman's Debian diff is not in the archive: only its .dsc and upstream tarball are fetched.
fetch_original() {
    local name=${1%%=*} version=${1#*=}
    local upstream=${version%-*}
    ls "$downloads/${name}_${upstream}.orig.tar."* >/dev/null 2>&1 && return 0
    (cd "$downloads" && apt-get source --download-only -qq "$1" 2>&1 |
        grep -v -e '^W: Download is performed unsandboxed' -e '^E: ' || true)
    ls "$downloads/${name}_${upstream}.orig.tar."* >/dev/null
}

# build NAME=VERSION: once per SDK, timed.
build() {
    local name=${1%%=*}
    local stamp=$sdk/.stamps/${1//[:\/]/_}
    [ -f "$stamp" ] && return 0
    local start=$SECONDS
    case $name in
        pixman | libsimpleini | libintl) ;;
        *) fetch "$1" ;;
    esac
    "build_$name" "$1"
    rm -rf "$work/$name" "$work/${name}_"*
    touch "$stamp"
    echo "$name: $((SECONDS - start)) s"
}

total=$SECONDS
for package in "${base_packages[@]}"; do
    build "$package"
done
touch "$sdk/.base-ready"
build libintl=1
for package in "${pdf_packages[@]}"; do
    build "$package"
done
rmdir "$work" 2>/dev/null || true
touch "$sdk/.ready"
echo "Windows SDK ready in $sdk ($((SECONDS - total)) s)"
echo "processor time of this run (user, system; then of the builds it started):"
times
