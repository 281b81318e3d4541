# SPDX-License-Identifier: GPL-3.0-or-later
# Wine for the Windows build and its tests; sourced by scripts/build-windows.sh
# and the Windows scenarios. A prefix of its own (in the build folder unless
# WINEPREFIX names one), no debug chatter, and no prompts to install Wine's
# .NET or browser engine.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# wine_prepare BUILD_FOLDER: the prefix exists and its server runs.
wine_prepare() {
    export WINEPREFIX=${WINEPREFIX:-$1/wineprefix}
    mkdir -p "$(dirname "$WINEPREFIX")"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine: making the prefix $WINEPREFIX"
        wineboot --init >/dev/null 2>&1 || true
        wineserver --wait || true
    fi
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine: cannot make the prefix $WINEPREFIX" >&2
        return 1
    fi
}

# wine_prepare_scaled PREFIX DPI: a second prefix whose screen has DPI dots
# per inch (LogPixels, what Windows' display scaling sets: 144 is 150 %).
wine_prepare_scaled() {
    local prefix=$1 dpi=$2
    if [ ! -f "$prefix/system.reg" ]; then
        echo "wine: making the prefix $prefix ($dpi DPI)"
        WINEPREFIX=$prefix wineboot --init >/dev/null 2>&1 || true
        WINEPREFIX=$prefix wineserver --wait || true
    fi
    if [ ! -f "$prefix/system.reg" ]; then
        echo "wine: cannot make the prefix $prefix" >&2
        return 1
    fi
    # A server an earlier run left running goes first; the one these
    # commands start ends before the tests start one that stays.
    WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
    local try
    for try in 1 2 3; do
        WINEPREFIX=$prefix wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
            >/dev/null 2>&1 </dev/null && break
        sleep 2
    done
    if ! WINEPREFIX=$prefix wine reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null </dev/null \
        | grep -qi "REG_DWORD *0x$(printf '%x' "$dpi")"; then
        echo "wine: cannot set LogPixels to $dpi in $prefix" >&2
        return 1
    fi
    WINEPREFIX=$prefix wineserver -w || true
}

# wine_prepare_locales FOLDER: the locales the command-line scenarios name,
# compiled into FOLDER (for LOCPATH), so that Wine finds them on a machine
# that has generated none.
wine_prepare_locales() {
    local folder=$1 name
    mkdir -p "$folder"
    for name in de_DE en_US en_GB fr_FR; do
        [ -d "$folder/$name.UTF-8" ] && continue
        localedef -i "$name" -f UTF-8 "$folder/$name.UTF-8" >/dev/null 2>&1 \
            || { echo "wine: cannot compile the locale $name.UTF-8 (package locales)" >&2; return 1; }
    done
}
