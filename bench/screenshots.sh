#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the window under Xvfb, for checking that a change leaves its
# look alone: the start, each category button clicked in turn, the first box
# scrolled by two wheel notches, and the information window. With --fleet the
# working folder holds two ships, one of them loaded, before the start; with
# --lang the settings file names the UI language (de or en).
#
#   bench/screenshots.sh [--build DIR] [--program FILE] [--fleet] [--lang de|en] OUTDIR
#
# Compare two sets with ImageMagick, e.g.
#   for f in before/*.png; do compare -metric AE "$f" "after/${f#before/}" null:; echo " $f"; done
# (0 differing pixels each). Needs Xvfb, xdotool and ImageMagick (import).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$here/../build"
program=""
fleet=0
lang=""
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --program) program="$2"; shift 2 ;;
    --fleet) fleet=1; shift ;;
    --lang) lang="$2"; shift 2 ;;
    -*) echo "usage: $0 [--build DIR] [--program FILE] [--fleet] [--lang de|en] OUTDIR" >&2; exit 2 ;;
    *) out="$1"; shift ;;
  esac
done
[ -n "$out" ] || { echo "usage: $0 [--build DIR] [--program FILE] [--fleet] [--lang de|en] OUTDIR" >&2; exit 2; }
[ -n "$program" ] || program="$build/src/larkspool"
cli="$build/src/larkspool-cli"
for tool in "$program" "$cli"; do
  [ -x "$tool" ] || { echo "missing $tool: build the targets larkspool and larkspool-cli" >&2; exit 1; }
done
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
mkdir -p "$out"
out="$(cd "$out" && pwd)"

work="$(mktemp -d "${TMPDIR:-/tmp}/larkspool-shots.XXXXXX")"
xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

source "$here/../scripts/lib/standin-game.sh"
standin_game "$work"
mkdir -p "$work/prg"
[ -z "$lang" ] || printf 'Language=%s\n' "$lang" >> "$XDG_CONFIG_HOME/Larkspool/Larkspool.ini"
cp "$program" "$work/prg/larkspool"
if [ "$fleet" -eq 1 ]; then
  run_cli() { "$cli" --program-dir "$work/prg" --game-dir "$work/game" "$@"; }
  run_cli init >/dev/null
  entry=$(run_cli add Frachtschiff)
  run_cli load "$entry" Holz >/dev/null
  run_cli load "$entry" Fische >/dev/null
  run_cli add Kanonenboot >/dev/null
fi

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb

"$work/prg/larkspool" 2>"$work/errors.log" &
app_pid=$!
window=""
# Only the shown window: Qt also gives its hidden 1x1 leader window the title.
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Larkspool$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear: $(tail -n 5 "$work/errors.log")" >&2; exit 1; }
sleep 2
shot() { import -window root "$out/$1.png"; }
eval "$(xdotool getwindowgeometry --shell "$window")"
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 1; }

shot start
# The category buttons (64 x 48 at y 169) from Market to Intermediate, then All.
n=0
for left in 1059 1129 1199 1269 1338 986; do
  click $((left + 32)) 193
  shot "category$n"
  n=$((n + 1))
done
xdotool mousemove $((X + 1200)) $((Y + 400)) click 5 click 5
sleep 1
shot scrolled
click 984 737   # the information picture
shot info
echo "screenshots in $out"
