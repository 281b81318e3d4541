#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up benchmark of the window: time from exec to the first full frame,
# processor time until then, and memory, of the program (stand-in game, working
# folder present) against an empty Qt Widgets window of the same size built with
# the same Qt (bench/startup/empty_window.cpp). Both run under one Xvfb server,
# turn by turn, and report their first frame themselves
# (LARKSPOOL_REPORT_FIRST_FRAME=1, src/gui/FirstFrameReport.h).
#
#   bench/startup.sh [--build DIR] [--runs 15] [--settle 2] [--program FILE] [--reference FILE] [--any-program]
#
# --build     the build folder holding src/larkspool and bench/startup/startup_empty_window
#             (configure it with -DCMAKE_BUILD_TYPE=Release -DLARKSPOOL_BUILD_BENCH=ON)
# --runs      measured runs of each program (after one unmeasured warm-up run each)
# --settle    seconds after the first frame until the memory at rest is read
# --program / --reference   other program files to compare (e.g. an older build)
# --any-program  the program need not make a working folder (to compare two floors)
#
# Prints the medians: measured, floor (the empty window) and their ratio. The
# first frame is read twice: when the window has painted it and handed it to
# the X server, and when the server has answered a request sent after it, that
# is, has put the frame on the screen. A window that itself waits for the
# server while it paints (a tree view asks where the pointer is) pays the
# server's work on what came before within its "handed over" time; a window
# that does not, pays it only in the second reading.
# Linux only (reads /proc); needs Xvfb.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$here/../build"
runs=15
settle=2
program=""
reference=""
any_program=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --settle) settle="$2"; shift 2 ;;
    --program) program="$2"; shift 2 ;;
    --reference) reference="$2"; shift 2 ;;
    --any-program) any_program=1; shift ;;
    *) echo "usage: $0 [--build DIR] [--runs N] [--settle SECONDS] [--program FILE] [--reference FILE] [--any-program]" >&2; exit 2 ;;
  esac
done
[ -n "$program" ] || program="$build/src/larkspool"
[ -n "$reference" ] || reference="$build/bench/startup/startup_empty_window"
for exe in "$program" "$reference"; do
  [ -x "$exe" ] || { echo "missing $exe: build the targets larkspool and startup_empty_window" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "needs Xvfb (package xvfb)" >&2; exit 1; }
[ -n "${EPOCHREALTIME:-}" ] || { echo "needs bash 5 or later (EPOCHREALTIME)" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/larkspool-startup.XXXXXX")"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A private home: settings naming a stand-in game folder, no lock of a real copy.
source "$here/../scripts/lib/standin-game.sh"
standin_game "$work"
# The program keeps its working folder beside itself (portable layout).
mkdir -p "$work/prg" "$work/ref"
cp "$program" "$work/prg/larkspool"
cp "$reference" "$work/ref/empty_window"

# One X server for all runs, 1920x1080 at 24 bits.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

# run_one EXE -> "frame_ms cpu_ms rest_kb peak_kb cpu_settled_ms displayed_ms"
run_one() {
  local exe="$1" fifo="$work/report" line t0 pid wall cpu rest peak settled shown
  rm -f "$fifo"; mkfifo "$fifo"
  t0=${EPOCHREALTIME//[.,]/}
  LARKSPOOL_REPORT_FIRST_FRAME=1 "$exe" >"$fifo" 2>>"$work/stderr.log" &
  pid=$!
  exec 4<"$fifo"
  if ! IFS= read -r -t 60 line <&4; then
    exec 4<&-
    kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
    echo "no first frame from $exe; its errors: $(tail -n 5 "$work/stderr.log")" >&2
    return 1
  fi
  wall=$(sed -n 's/.*wall_us=\([0-9]*\).*/\1/p' <<<"$line")
  cpu=$(sed -n 's/.*cpu_us=\([0-9]*\).*/\1/p' <<<"$line")
  shown=$(sed -n 's/.*displayed_us=\([0-9]*\).*/\1/p' <<<"$line")
  sleep "$settle"
  if ! grep -qs '^VmRSS:' "/proc/$pid/status"; then
    exec 4<&-
    wait "$pid" 2>/dev/null || true
    echo "$exe ended before its memory could be read; its errors: $(tail -n 5 "$work/stderr.log")" >&2
    return 1
  fi
  rest=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
  peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  # Time on the processor of every thread, in nanoseconds.
  settled=$(cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s / 1000000}')
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exec 4<&-
  awk -v w="$wall" -v s="$t0" -v c="$cpu" -v r="$rest" -v p="$peak" -v z="$settled" -v d="${shown:-$wall}" \
    'BEGIN {printf "%.1f %.1f %d %d %d %.1f\n", (w - s) / 1000, c / 1000, r, p, z, (d - s) / 1000}'
}

echo "== warm-up (unpacks the working folder on the program's first start)"
run_one "$work/prg/larkspool" >/dev/null
[ -d "$work/prg/XMLF" ] || [ "$any_program" = 1 ] || { echo "the program made no working folder" >&2; exit 1; }
run_one "$work/ref/empty_window" >/dev/null

: >"$work/program.txt"; : >"$work/reference.txt"
for i in $(seq "$runs"); do
  # Interleaved, the order turning every run, so drifts of the machine hit both.
  if [ $((i % 2)) -eq 1 ]; then order="program reference"; else order="reference program"; fi
  for which in $order; do
    if [ "$which" = program ]; then exe="$work/prg/larkspool"; else exe="$work/ref/empty_window"; fi
    run_one "$exe" >>"$work/$which.txt"
  done
  printf '\r== run %d of %d' "$i" "$runs"
done
echo

median() { # file column
  awk -v c="$2" '{print $c}' "$1" | sort -g | awk '{v[NR] = $1} END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Medians of $runs runs each (Xvfb 1920x1080x24, settle ${settle} s)"
printf '%-34s %12s %12s %8s\n' "" "program" "empty window" "ratio"
row() { # title column scale
  local m f
  m=$(median "$work/program.txt" "$2"); f=$(median "$work/reference.txt" "$2")
  awk -v t="$1" -v m="$m" -v f="$f" -v s="$3" 'BEGIN {
    printf "%-34s %12.1f %12.1f %7.2fx\n", t, m / s, f / s, (f > 0 ? m / f : 0) }'
}
row "first frame handed over (ms)" 1 1
row "first frame on the display (ms)" 6 1
row "CPU to first frame (ms)" 2 1
row "RSS at rest (MiB)" 3 1024
row "peak RSS (MiB)" 4 1024
row "CPU after settling (ms)" 5 1
