#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds every release artifact from a clean checkout into dist/:
#
#   larkspool-VERSION.tar.gz                  the sources (git archive of HEAD)
#   larkspool_VERSION-N_ARCH.deb              the Debian package
#   Larkspool-VERSION-windows-x64.zip         the Windows programs, where the
#                                             MinGW SDK is on the machine
#   Larkspool-VERSION-windows-x64-setup.exe   their installer, where NSIS's
#                                             makensis is installed as well
#   RELEASE-NOTES.md                          this version's entry of CHANGELOG.md
#   SHA256SUMS                                the checksums of the files above
#
#   scripts/release.sh [--no-windows]
#
# The programs are built from the source tarball, unpacked in build-release/,
# not from the working tree. SOURCE_DATE_EPOCH is the time of the last commit,
# so two runs on the same commit give the same bytes for the tarball and the
# package. --no-windows (or LARKSPOOL_RELEASE_WINDOWS=0) leaves out the
# Windows build, which takes long; LARKSPOOL_MINGW_SDK names the SDK (default
# ~/.cache/larkspool/mingw-sdk, made by scripts/build-windows-deps.sh).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/release.sh"
windows=${LARKSPOOL_RELEASE_WINDOWS:-1}
for arg in "$@"; do
    case $arg in
    --no-windows) windows=0 ;;
    -h | --help)
        sed -n '3,22p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "release: unknown option $arg" >&2
        exit 2
        ;;
    esac
done

cd "$root"
if [ -n "$(git status --porcelain --untracked-files=normal)" ]; then
    echo "release: the working tree has changes; commit or remove them first:" >&2
    git status --short >&2
    exit 1
fi
version=$(release_version "$root")
SOURCE_DATE_EPOCH=$(release_epoch "$root")
export SOURCE_DATE_EPOCH
notes=$(release_notes "$root/CHANGELOG.md" "$version")
if [ -z "$notes" ]; then
    echo "release: CHANGELOG.md has no entry for $version" >&2
    exit 1
fi

dist=$root/dist
work=$root/build-release
rm -rf "$dist" "$work"
mkdir -p "$dist" "$work"

echo "release: sources of $(git rev-parse --short HEAD) as larkspool-$version.tar.gz"
release_tarball "$root" "$version" "$dist"
tar -xzf "$dist/larkspool-$version.tar.gz" -C "$work"
tree=$work/larkspool-$version

echo "release: building the programs in $tree/build"
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR=$tree
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$tree" -B "$tree/build" -G Ninja "${launcher[@]}" \
    -DLARKSPOOL_BUILD_TESTS=OFF -DLARKSPOOL_BUILD_BENCH=OFF >"$work/configure.log"
cmake --build "$tree/build"
release_deb "$tree/build" "$dist"

sdk=${LARKSPOOL_MINGW_SDK:-$HOME/.cache/larkspool/mingw-sdk}
if [ "$windows" = 0 ]; then
    echo "release: Windows ZIP left out (--no-windows)"
elif [ ! -f "$sdk/stamps/complete" ]; then
    echo "release: Windows ZIP left out: no MinGW SDK in $sdk (scripts/build-windows-deps.sh makes it)"
elif ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    echo "release: Windows ZIP left out: the MinGW-w64 compiler is not installed (scripts/build-windows-deps.sh installs it)"
else
    windows_artifacts=("Larkspool-$version-windows-x64.zip")
    installer=(--installer)
    if command -v makensis >/dev/null; then
        windows_artifacts+=("Larkspool-$version-windows-x64-setup.exe")
    else
        installer=()
        echo "release: Windows installer left out: makensis is not installed (scripts/build-windows-deps.sh installs it)"
    fi
    echo "release: building the Windows programs: ${windows_artifacts[*]}"
    LARKSPOOL_WINDOWS_BUILD=$tree/build-windows "$tree/scripts/build-windows.sh" --package "${installer[@]}"
    for artifact in "${windows_artifacts[@]}"; do
        cp "$tree/build-windows/$artifact" "$dist/"
    done
fi

printf '%s\n' "$notes" >"$dist/RELEASE-NOTES.md"
(cd "$dist" && sha256sum -- $(LC_ALL=C ls) >SHA256SUMS)
echo "release: dist/"
(cd "$dist" && cat SHA256SUMS)
