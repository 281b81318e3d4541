#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the static Windows SDK the Windows build links against: Qt (Core,
# Gui, Widgets, Test, the windows platform plugin), zlib, libzip, pugixml and
# GoogleTest, cross-compiled with Debian's MinGW-w64 from Debian's own source
# packages. Nothing is downloaded except through apt.
#
#   scripts/build-windows-deps.sh            build what is missing
#   LARKSPOOL_MINGW_SDK=/some/dir scripts/build-windows-deps.sh
#
# The SDK goes to ~/.cache/larkspool/mingw-sdk unless LARKSPOOL_MINGW_SDK says
# otherwise. Each library leaves a stamp when it is installed; a finished SDK
# (stamps/complete) is reused in seconds. A cold build takes about an hour and
# a half on two cores, almost all of it Qt.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
sdk=${LARKSPOOL_MINGW_SDK:-$HOME/.cache/larkspool/mingw-sdk}
work=${LARKSPOOL_MINGW_WORK:-$HOME/.cache/larkspool/mingw-work}
jobs=${LARKSPOOL_JOBS:-$(nproc)}
toolchain=$root/cmake/mingw-w64.cmake

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# Cross compiler, Wine for the tests (and the locale sources, from which the
# tests compile the locales they give Wine), NSIS for the installer, the
# host's Qt tools of the same version (the project's own install script
# brings those) and apt-get source.
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
          mingw-w64-x86-64-dev wine wine64 nsis locales dpkg-dev cmake ninja-build
          qt6-base-dev qt6-base-dev-tools perl python3 xvfb xauth)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# A finished SDK (built here or unpacked from a cache) needs only the
# compilers, Wine and NSIS.
if [ -f "$sdk/stamps/complete" ]; then
    if [ ${#missing[@]} -gt 0 ]; then
        $SUDO apt-get update -qq
        $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    echo "build-windows-deps: SDK complete in $sdk"
    exit 0
fi

# apt-get source needs deb-src lines for the suites the binaries come from
# (the security suite's sources are not served by every mirror; the main
# suites' are enough).
srclist=/etc/apt/sources.list.d/larkspool-deb-src.sources
need_update=0
if ! apt-get source --print-uris -qq zlib >/dev/null 2>&1; then
    if [ ! -f "$srclist" ]; then
        echo "build-windows-deps: adding source entries in $srclist"
        $SUDO tee "$srclist" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    fi
    need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
    $SUDO apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

mkdir -p "$sdk/stamps" "$work"

# fetch PACKAGE: unpacked Debian source in $work/PACKAGE, echoes its folder
fetch() {
    local pkg=$1
    if [ ! -d "$work/$pkg" ]; then
        rm -rf "$work/$pkg.tmp" && mkdir -p "$work/$pkg.tmp"
        (cd "$work/$pkg.tmp" && apt-get source -qq "$pkg" >/dev/null 2>"$work/$pkg.fetch.log") || {
            echo "build-windows-deps: apt-get source $pkg failed:" >&2
            cat "$work/$pkg.fetch.log" >&2
            return 1
        }
        local dir
        dir=$(find "$work/$pkg.tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)
        [ -n "$dir" ] || { echo "build-windows-deps: no source folder for $pkg" >&2; return 1; }
        mv "$dir" "$work/$pkg"
        rm -rf "$work/$pkg.tmp"
    fi
    echo "$work/$pkg"
}

# cmake_lib NAME SOURCE_DIR [cmake options...]
cmake_lib() {
    local name=$1 src=$2
    shift 2
    if [ -f "$sdk/stamps/$name" ]; then
        echo "build-windows-deps: $name present"
        return
    fi
    echo "build-windows-deps: building $name"
    local start=$SECONDS
    rm -rf "$work/build-$name"
    cmake -S "$src" -B "$work/build-$name" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DLARKSPOOL_MINGW_SDK="$sdk" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sdk" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$work/build-$name.log"
    cmake --build "$work/build-$name" -j "$jobs" >>"$work/build-$name.log"
    cmake --install "$work/build-$name" >>"$work/build-$name.log"
    touch "$sdk/stamps/$name"
    echo "build-windows-deps: $name built in $((SECONDS - start)) s"
}

# zlib: Debian's source drops the win32 folder with the DLL's resource file,
# so only the static library is built, and installed under the name the
# other projects look for.
fetch zlib >/dev/null
if [ ! -f "$sdk/stamps/zlib" ]; then
    echo "build-windows-deps: building zlib"
    rm -rf "$work/build-zlib"
    cmake -S "$work/zlib" -B "$work/build-zlib" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DLARKSPOOL_MINGW_SDK="$sdk" \
        -DCMAKE_BUILD_TYPE=Release >"$work/build-zlib.log"
    cmake --build "$work/build-zlib" --target zlibstatic -j "$jobs" >>"$work/build-zlib.log"
    mkdir -p "$sdk/include" "$sdk/lib"
    cp -f "$work/zlib/zlib.h" "$work/build-zlib/zconf.h" "$sdk/include/"
    cp -f "$work/build-zlib/libzlibstatic.a" "$sdk/lib/libz.a"
    touch "$sdk/stamps/zlib"
fi

fetch pugixml >/dev/null
cmake_lib pugixml "$work/pugixml" -DPUGIXML_BUILD_TESTS=OFF

fetch libzip >/dev/null
cmake_lib libzip "$work/libzip" \
    -DZLIB_LIBRARY="$sdk/lib/libz.a" -DZLIB_INCLUDE_DIR="$sdk/include" \
    -DENABLE_WINDOWS_CRYPTO=ON -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF -DBUILD_OSSFUZZ=OFF

fetch googletest >/dev/null
cmake_lib googletest "$work/googletest" -Dgtest_force_shared_crt=OFF

# Qt from Debian's qt6-base, static, with its bundled image, font and regex
# libraries. Debian's source drops the tablet headers (wintab), so tablet
# events are off; without OpenGL the dynamic GL switch must be off as well.
fetch qt6-base >/dev/null
cmake_lib qtbase "$work/qt6-base" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DQT_BUILD_MANUAL_TESTS=OFF -DQT_GENERATE_SBOM=OFF \
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_sql_sqlite=OFF

touch "$sdk/stamps/complete"
echo "build-windows-deps: SDK complete in $sdk ($(du -sh "$sdk" | cut -f1))"
