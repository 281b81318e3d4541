#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds larkspool.exe and larkspool-cli.exe for 64-bit Windows on Debian, with
# MinGW-w64 against the static SDK of scripts/build-windows-deps.sh: each a
# single file with Qt and the C++ runtime inside, the version resource, the
# icon and the manifest.
#
#   scripts/build-windows.sh              build into build-windows/
#   scripts/build-windows.sh --test       ... and run the tests under Wine
#   scripts/build-windows.sh --package    ... and make the ZIP for players
#   scripts/build-windows.sh --installer  ... and make the installer (NSIS's
#                                         makensis), tested by --test
#
# Variables: LARKSPOOL_MINGW_SDK (default ~/.cache/larkspool/mingw-sdk),
# LARKSPOOL_WINDOWS_BUILD (default build-windows), WINEPREFIX (default a
# prefix inside the build folder).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
sdk=${LARKSPOOL_MINGW_SDK:-$HOME/.cache/larkspool/mingw-sdk}
build=${LARKSPOOL_WINDOWS_BUILD:-$root/build-windows}
run_tests=0
package=0
installer=0
for arg in "$@"; do
    case $arg in
    --test) run_tests=1 ;;
    --package) package=1 ;;
    --installer) installer=1 ;;
    -h | --help)
        sed -n '3,16p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "build-windows: unknown option $arg" >&2
        exit 2
        ;;
    esac
done

if [ ! -f "$sdk/stamps/complete" ]; then
    echo "build-windows: no finished SDK in $sdk; build it with scripts/build-windows-deps.sh" >&2
    exit 1
fi

source "$root/tests/windows/wine-env.sh"
wine_prepare "$build"

# ccache, where installed, comes in through CMakeLists.txt with the settings
# it needs for precompiled headers.
export CCACHE_BASEDIR=$root
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DLARKSPOOL_MINGW_SDK="$sdk" \
    -DCMAKE_BUILD_TYPE=Release
cmake --build "$build"

version=$(sed -n 's/^project(Larkspool VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
# The same bytes from the same sources: every file with one time (the last
# commit's, or SOURCE_DATE_EPOCH).
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}
stage="$build/package/Larkspool-$version"

# The files a player gets, in the ZIP and from the installer alike.
make_stage() {
    rm -rf "$build/package" && mkdir -p "$stage"
    cp "$build/src/larkspool.exe" "$build/src/larkspool-cli.exe" "$stage/"
    x86_64-w64-mingw32-strip "$stage/larkspool.exe" "$stage/larkspool-cli.exe"
    cp "$root/README.md" "$root/CHANGELOG.md" "$root/LICENSE" "$root/resources/CREDITS.md" \
        "$root/resources/fonts/OFL.txt" "$stage/"
    mkdir -p "$stage/presets" && cp "$root"/docs/presets/*.larkspool "$stage/presets/"
    find "$build/package" -exec touch -h -d "@$epoch" {} +
}

if [ $package -eq 1 ] || [ $installer -eq 1 ]; then
    make_stage
fi

if [ $package -eq 1 ]; then
    zip="$build/Larkspool-$version-windows-x64.zip"
    rm -f "$zip"
    # Every entry in a fixed order.
    (cd "$build/package" && find "Larkspool-$version" -print | LC_ALL=C sort \
        | TZ=UTC zip -q -X -D "$zip" -@)
    echo "build-windows: $zip"
fi

if [ $installer -eq 1 ]; then
    if ! command -v makensis >/dev/null; then
        echo "build-windows: makensis is missing (package nsis; scripts/build-windows-deps.sh installs it)" >&2
        exit 1
    fi
    setup="$build/Larkspool-$version-windows-x64-setup.exe"
    # The uninstaller's list: exactly the staged files, then their folders,
    # deepest first (RMDir without /r leaves a folder that is not empty).
    remove="$build/package/remove.nsh"
    {
        (cd "$stage" && find . -type f | LC_ALL=C sort) | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|'
        (cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|'
    } >"$remove"
    company=$(sed -n 's/^set(LARKSPOOL_COMPANY "\([^"]*\)".*/\1/p' "$root/CMakeLists.txt")
    url=$(sed -n 's/^set(LARKSPOOL_CREATOR_CONTACT "\([^"]*\)".*/\1/p' "$root/CMakeLists.txt")
    rm -f "$setup"
    SOURCE_DATE_EPOCH=$epoch makensis -V2 -INPUTCHARSET UTF8 \
        "-DVERSION=$version" "-DSTAGE=$stage" "-DREMOVE=$remove" \
        "-DICON=$build/src/generated/larkspool.ico" "-DPUBLISHER=$company" "-DURL=$url" \
        "-DOUTFILE=$setup" "$root/packaging/windows/larkspool.nsi"
    echo "build-windows: $setup"
fi

if [ $run_tests -eq 1 ]; then
    # One Wine session for all tests, started here: a test that started it
    # would hand its output pipe to Wine's background processes, and CTest
    # would wait for them until the last test ends. A test that fails is run
    # once more: now and then Wine fails to start a program at all (no output,
    # after a few milliseconds); a real failure fails twice.
    # The locales the command-line scenarios name, for Wine.
    wine_prepare_locales "$build/wine-locales"
    # The window tests run once more at 150 % scaling, in a prefix of their own.
    wine_prepare_scaled "$WINEPREFIX-144dpi" 144
    WINEPREFIX=$WINEPREFIX-144dpi wineserver -p
    WINEPREFIX=$WINEPREFIX-144dpi wineboot >/dev/null 2>&1 </dev/null || true
    wineserver -p
    wineboot >/dev/null 2>&1 || true
    # The first program a new prefix runs can leave Wine's helpers running
    # with its output: once that held the pipe of CTest's test listing, which
    # then timed out although the listing was complete. One program run here
    # first, with its output going nowhere.
    wine "$build/src/larkspool-cli.exe" --version >/dev/null 2>&1 </dev/null || true
    status=0
    # The installer's test (windows.installer) needs the installer: with
    # --installer it is made above; without, the test says it was skipped.
    (cd "$build" && ctest --output-on-failure -j "${LARKSPOOL_JOBS:-2}" --repeat until-pass:2) || status=$?
    wineserver -k || true
    WINEPREFIX=$WINEPREFIX-144dpi wineserver -k || true
    [ $status -eq 0 ] || exit $status
fi
