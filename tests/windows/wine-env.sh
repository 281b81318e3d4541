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
