#!/usr/bin/env bash
# Runs a program of the Windows cross build under Wine, without a display:
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
# The SDK is $VELORM_WINSDK or the one scripts/windows-sdk.sh names; the Wine prefix is
# $VELORM_WINEPREFIX or build-windows/wine in the source tree, made on first use. DLLs are
# found in the SDK's and the compiler's folders, the report fonts as in the shipped program
# (the Liberation fonts of the Debian package), Russian regional settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
host=x86_64-w64-mingw32
sdk=${VELORM_WINSDK:-$("$root/scripts/windows-sdk.sh" --print-prefix)}
prefix=${VELORM_WINEPREFIX:-$root/build-windows/wine}
wine=/usr/lib/wine/wine64

# A Windows path (drive Z: is the root of the Linux file system in every Wine prefix).
windows_path() { local p=${1//\//\\}; echo "Z:$p"; }

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

# Tests run in parallel: one of them makes the prefix, the others wait for it.
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [ ! -f "$prefix/system.reg" ]; then
            "$wine" wineboot --init >/dev/null 2>&1
            /usr/lib/wine/wineserver -w
        fi
    ) 9>"$prefix.lock"
fi

runtime=$(dirname "$($host-g++-posix -print-libgcc-file-name)")
WINEPATH="$(windows_path "$sdk/bin");$(windows_path "/usr/$host/lib");$(windows_path "$runtime")"
export WINEPATH

# Wine's own (Linux) side reads FONTCONFIG_FILE too: the file and the paths in it are Linux
# paths, which the Windows side reads on drive Z:, the current drive.
export FONTCONFIG_FILE=$prefix/velorm-fonts.conf
if [ ! -f "$FONTCONFIG_FILE" ]; then
    cat >"$FONTCONFIG_FILE.tmp" <<CONF
<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation</dir>
  <cachedir>$prefix/fontconfig-cache</cachedir>
  <include>$root/scripts/windows/font-aliases.conf</include>
</fontconfig>
CONF
    mv "$FONTCONFIG_FILE.tmp" "$FONTCONFIG_FILE"
fi

# A server that outlives each program by a while: a test run starts hundreds of programs.
/usr/lib/wine/wineserver -p60 2>/dev/null || true

# Russian regional settings, as on the users' machines (dates 15.03.24, decimal comma, OEM
# code page 866); Wine takes them from the Linux locale name even where glibc lacks it.
exec env LC_ALL=ru_RU.UTF-8 "$wine" "$@"
