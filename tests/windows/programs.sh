#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows programs under Wine, where they differ from the Linux build:
# one self-contained file each, the version from the version resource, the
# game found through the publisher key in the registry, the settings written
# to the registry, Windows paths in the files the mod run writes, and the
# window coming up (a screenshot when BUILD_SCREENSHOT names a file).
# Needs LARKSPOOL_CLI_EXE, LARKSPOOL_WINDOW_EXE and WINEPREFIX.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
cli_exe=${LARKSPOOL_CLI_EXE:?}
window_exe=${LARKSPOOL_WINDOW_EXE:?}
: "${WINEPREFIX:?}"
work=$(mktemp -d)
launcher_key='HKLM\Software\Wow6432Node\Ubisoft\Launcher\Installs\4553'
settings_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Larkspool'
cleanup() {
    wine reg delete "$launcher_key" /f >/dev/null 2>&1 </dev/null
    wine reg delete "$settings_key" /f >/dev/null 2>&1 </dev/null
    rm -rf "$work" "${game:-/nonexistent}"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# Nothing of an earlier run: no publisher key, no stored settings.
wine reg delete "$launcher_key" /f >/dev/null 2>&1 </dev/null
wine reg delete "$settings_key" /f >/dev/null 2>&1 </dev/null
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_code() { [[ $1 == "$2" ]] || fail "$3: exit code $2, expected $1 ($(tr -d '\r' <"$work/err" 2>/dev/null))"; }

# Each program is one file that runs from a folder of its own, no DLL beside it.
prg="$work/prg"
mkdir -p "$prg"
cp "$cli_exe" "$window_exe" "$prg/"
for exe in "$prg"/*.exe; do
    deps=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
    for dll in $deps; do
        case $dll in
        libstdc++*.dll | libgcc*.dll | libwinpthread*.dll | qt6*.dll | zlib*.dll | libzip*.dll | libpugixml*.dll)
            fail "$(basename "$exe") needs $dll beside it" ;;
        esac
    done
done
cli() { wine "$prg/larkspool-cli.exe" "$@"; }

# The version comes from the program file's version resource.
out=$(cli version 2>"$work/err" | tr -d '\r'); code=$?
expect_code 0 $code "version"
[[ $out == "larkspool-cli 18.3.6.17" ]] || fail "version printed '$out'"

# The publisher key of the launcher leads to the game on drive C.
game="$WINEPREFIX/drive_c/Games/Anno 1800"
mkdir -p "$game/Bin/Win64" && touch "$game/Bin/Win64/Anno1800.exe"
cli locate-game >"$work/out" 2>"$work/err"; code=$?
expect_code 3 $code "locate-game before the key exists"
wine reg add "$launcher_key" /v InstallDir /d 'C:/Games/Anno 1800/' /f >/dev/null 2>&1 || fail "reg add"
out=$(cli locate-game 2>"$work/err" | tr -d '\r'); code=$?
expect_code 0 $code "locate-game through the registry"
[[ $out == 'C:\Games\Anno 1800' || $out == 'C:/Games/Anno 1800' ]] || fail "locate-game printed '$out'"

# A fleet and a mod run with Windows paths: the working folder lies beside the
# program, the mods in the game's folder, CurrFiles.xml names them with
# backslashes.
cli init >/dev/null 2>"$work/err"; code=$?
expect_code 0 $code "init"
[[ -f $prg/XMLF/Ships.xml ]] || fail "init: no XMLF beside the program"
entry=$(cli add Frachtschiff 2>"$work/err" | tr -d '\r'); code=$?
expect_code 0 $code "add"
cli load "$entry" Holz >/dev/null 2>"$work/err"; code=$?
expect_code 0 $code "load"
cli write-mods >"$work/out" 2>"$work/err"; code=$?
expect_code 0 $code "write-mods"
ls "$game/mods" | grep -q '^\[StartShips\]' || fail "write-mods: no [StartShips] folder in the game's mods folder"
grep -q 'C:\\Games\\Anno 1800\\mods\\\[StartShips\]' "$prg/XMLF/CurrFiles.xml" \
    || fail "CurrFiles.xml does not name the mods with Windows paths: $(tr -d '\r' <"$prg/XMLF/CurrFiles.xml")"
for f in "$game"/mods/*/modinfo.json; do
    python3 -c 'import json,sys; json.load(open(sys.argv[1], encoding="utf-8-sig"))' "$f" || fail "$f does not parse"
done

# The full reset takes the mods away again.
cli reset --yes >/dev/null 2>"$work/err"; code=$?
expect_code 0 $code "reset"
! ls "$game/mods" | grep -q '^\[StartShips\]' || fail "reset left a [StartShips] folder"

# The window: its first start finds the game through the same key, stores the
# settings in the registry and shows itself.
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    rm -rf "$prg/XMLF"
    # A Wine session of its own, started with the display, so that the window
    # lands on it (Wine's desktop process keeps the display it started with).
    wineserver -k >/dev/null 2>&1
    wineserver -w
    xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
        wine "$1" >/dev/null 2>&1 &
        program=$!
        for i in $(seq 1 120); do
            id=$(xdotool search --name "Larkspool" 2>/dev/null | head -n1)
            [ -n "$id" ] && break
            sleep 1
        done
        [ -n "$id" ] || { echo "no window"; wineserver -k; exit 1; }
        sleep 10
        if [ -n "${BUILD_SCREENSHOT:-}" ]; then import -window root "$BUILD_SCREENSHOT"; fi
        xdotool getwindowname "$id"
        kill "$program"
        wineserver -k
    ' _ "$prg/larkspool.exe" >"$work/out" 2>&1 || fail "the window did not come up: $(cat "$work/out")"
    grep -q "Larkspool" "$work/out" || fail "no window named Larkspool: $(cat "$work/out")"
    wineserver -w
    # Back to a session for the tests that follow, its processes kept off this
    # test's output.
    wineserver -p >/dev/null 2>&1 </dev/null
    stored=$(wine reg query "$settings_key" /v GameLocation 2>/dev/null </dev/null | tr -d '\r')
    [[ $stored == *'Anno 1800'* ]] || fail "the window stored no game location in $settings_key: '$stored'"
else
    echo "SKIP: the window under Wine needs xvfb-run and xdotool"
fi

exit $((failures > 0))
