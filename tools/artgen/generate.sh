#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates every picture under resources/ (and the contact sheet) from the
# game-icons set. Needs npm, a C++20 compiler, CMake and Qt 6 (Core, Gui, Svg).
# Nothing here runs during the normal build: the outputs are committed.
#
#   tools/artgen/generate.sh [scratch folder]     (default /tmp/larkspool-artgen)
# Set ARTGEN_PAGES=<dir> to also write the contact sheet in small pages.
set -euo pipefail

repo="$(cd "$(dirname "$0")/../.." && pwd)"
scratch="${1:-/tmp/larkspool-artgen}"
icons_version="1.2.4"   # @iconify-json/game-icons; pinned so the output is reproducible

mkdir -p "$scratch/npm"
if [ ! -f "$scratch/npm/node_modules/@iconify-json/game-icons/icons.json" ]; then
  (cd "$scratch/npm" && npm install --no-audit --no-fund --no-save \
      "@iconify-json/game-icons@$icons_version")
fi
icons="$scratch/npm/node_modules/@iconify-json/game-icons/icons.json"

if [ ! -f "$repo/resources/fonts/Heuristica-Bold.otf" ]; then
  "$repo/tools/fetch-font.sh"
fi

cmake -S "$repo/tools/artgen" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$scratch/build" -j1

pages=()
if [ -n "${ARTGEN_PAGES:-}" ]; then pages=(--pages "$ARTGEN_PAGES"); fi
QT_QPA_PLATFORM=offscreen "$scratch/build/artgen" "$icons" "$repo" "${pages[@]}"
