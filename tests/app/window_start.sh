#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window program itself, as a player starts it: its first start makes the
# working folder beside it, and every start draws the window's first frame.
# Needs LARKSPOOL_WINDOW_EXE; runs offscreen (QT_QPA_PLATFORM from the test
# environment).
set -u
window_exe=${LARKSPOOL_WINDOW_EXE:?}
work=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A private home whose settings name a stand-in game folder.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/standin-game.sh"
standin_game "$work"
mkdir -p "$work/prg"
# The program keeps its working folder beside itself.
cp "$window_exe" "$work/prg/larkspool"

# start_once NAME: starts the window, waits for its first frame, ends it.
start_once() {
    local name=$1 line=""
    rm -f "$work/report"
    mkfifo "$work/report"
    LARKSPOOL_REPORT_FIRST_FRAME=1 "$work/prg/larkspool" >"$work/report" 2>"$work/$name.err" &
    pid=$!
    exec 4<"$work/report"
    IFS= read -r -t 120 line <&4
    exec 4<&-
    if [[ $line =~ ^first-frame\ wall_us=[0-9]+\ cpu_us=[0-9]+\ displayed_us=[0-9]+$ ]]; then
        echo "$name: $line"
    else
        fail "$name: no first frame (read '$line'); errors: $(tail -n 5 "$work/$name.err")"
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        fail "$name: the window ended by itself (exit code $?)"
    else
        kill "$pid"
        wait "$pid" 2>/dev/null
    fi
    pid=""
}

start_once "first start"
[ -f "$work/prg/XMLF/Products.xml" ] || fail "the first start made no working folder beside the program"
start_once "second start"

[ "$failures" -eq 0 ] || exit 1
echo "window start: all checks passed"
