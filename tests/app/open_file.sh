#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window started with a preset file, as the desktop starts it after a
# double-click on a *.larkspool file: the window comes up, asks before it
# replaces the fleet, and loads the preset when the question is answered with
# "Laden"; "Abbrechen" leaves the fleet as it was. Runs on a virtual X screen
# (Xvfb), where the question's buttons can be clicked.
# Needs LARKSPOOL_WINDOW_EXE and LARKSPOOL_SOURCE_DIR.
set -u
window_exe=${LARKSPOOL_WINDOW_EXE:?}
source_dir=${LARKSPOOL_SOURCE_DIR:?}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/install-deps.sh)"; exit 77; }
done
work=$(mktemp -d)
pid="" xvfb=""
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

source "$source_dir/scripts/lib/standin-game.sh"
standin_game "$work"
mkdir -p "$work/prg"
cp "$window_exe" "$work/prg/larkspool"
preset="$source_dir/docs/presets/militaerstart.larkspool"
ships_in_preset=$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))["fleet"]))' "$preset")
((ships_in_preset > 1)) || fail "read $ships_in_preset ships from $(basename "$preset")"

# A screen of its own, on a display number Xvfb finds free itself. Without
# -noreset the server starts over each time its last client leaves (the
# check below, the first window), and a window connecting meanwhile is
# turned away.
mkfifo "$work/display"
Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp -noreset 5>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 30 display <"$work/display" || { fail "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
# On a busy machine the server may name its display a moment before it takes
# connections: wait until it answers.
for _ in $(seq 1 40); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.25
done

fleet_size() { grep -c '<LFNR>' "$work/prg/XMLF/StartShips.xml" 2>/dev/null; }

# The visible windows of the process that are smaller than the main window
# (1850 x 950): the question.
question_box() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        xdotool getwindowgeometry "$id" 2>/dev/null | grep -Eq 'Geometry: (1[0-7][0-9][0-9]|[0-9]{1,3})x' && echo "$id"
    done | head -1
}

# open_with left|right: starts the window with the preset, waits for the
# question, clicks its left or right button and waits for it to close.
open_with() {
    local box="" tries
    "$work/prg/larkspool" "$preset" >"$work/out" 2>"$work/err" &
    pid=$!
    for tries in $(seq 1 240); do
        box=$(question_box "$pid")
        [ -n "$box" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.5
    done
    if [ -z "$box" ]; then
        fail "no question came up; errors: $(tail -n 5 "$work/err")"
    else
        local size="" previous width height x click
        # On a busy machine the box may still be placed or laid out when it
        # first shows: click once its geometry holds still, and again should
        # a click have come before the box took input.
        for click in 1 2 3; do
            for tries in $(seq 1 20); do
                previous=$size
                size=$(xdotool getwindowgeometry "$box" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p')
                [ -n "$size" ] && [ "$size" = "$previous" ] && break
                sleep 0.3
            done
            width=${size%x*} height=${size#*x}
            if [ "$1" = left ]; then x=95; else x=$((width - 85)); fi
            xdotool mousemove --window "$box" "$x" $((height - 23)) click 1
            for tries in $(seq 1 20); do
                [ -z "$(question_box "$pid")" ] && break 2
                sleep 0.5
            done
        done
        [ -z "$(question_box "$pid")" ] || fail "the question did not close after three clicks on its $1 button"
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
}

# "Abbrechen" (bottom left) keeps the fleet, empty at the first start.
open_with left
[ "$(fleet_size)" = 0 ] || fail "after Abbrechen the fleet holds $(fleet_size) ships"
# "Laden" (bottom right): the preset's fleet.
open_with right
[ "$(fleet_size)" = "$ships_in_preset" ] || fail "after Laden the fleet holds $(fleet_size) ships, the preset $ships_in_preset"

[ "$failures" -eq 0 ] || exit 1
echo "open file: all checks passed"
