#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package that building, testing, benchmarking, fuzzing
# and running Larkspool needs. Safe to run again: apt skips what is already
# there. clang with libclang-rt-14-dev: libFuzzer and the sanitizer runtimes;
# llvm: llvm-symbolizer for readable sanitizer reports; util-linux: setpriv,
# with which permission tests re-run as an unprivileged user under root;
# qt6-l10n-tools (lupdate, lrelease) with qt6-tools-dev (their CMake package):
# the translation catalogues; qt6-translations-l10n: Qt's own texts in German;
# lintian and shared-mime-info: the package checks; clang-format: the code's
# layout, checked in CI against .clang-format.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-tools-dev-tools
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgl-dev libglx-dev libopengl-dev libvulkan-dev
  libpugixml-dev libzip-dev zlib1g-dev zipcmp zipmerge ziptool zip unzip
  libxkbcommon-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick
  python3 diffutils coreutils findutils util-linux
  clang libclang-rt-14-dev llvm ccache clang-format
  fonts-dejavu-core fontconfig
  dpkg-dev file desktop-file-utils appstream groff-base lintian shared-mime-info
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
