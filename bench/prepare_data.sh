#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Benchmark of `prepare-data` at the game's scale: writes a synthetic export with
# gen_game_export, then measures in separate processes under /usr/bin/time
#   1. one plain pugixml parse of Assets.xml (bench_prepare_data, BM_PlainParse),
#   2. the whole command `larkspool-cli prepare-data`,
# and prints wall time and peak memory of both with the ratios the goals name
# (command within 3x one parse; peak memory within 2.5x the size of Assets.xml).
#
#   bench/prepare_data.sh [--build DIR] [--work DIR] [--assets-mb 500] [--texts-mb 30] [--seed 1] [--keep]
#
# The export is deleted afterwards unless --keep is given; it is never committed.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$here/../build"
work=""
assets_mb=500
texts_mb=30
seed=1
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --assets-mb) assets_mb="$2"; shift 2 ;;
    --texts-mb) texts_mb="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "usage: $0 [--build DIR] [--work DIR] [--assets-mb N] [--texts-mb N] [--seed N] [--keep]" >&2; exit 2 ;;
  esac
done

gen="$build/bench/gen_game_export"
bench="$build/bench/bench_prepare_data"
cli="$build/src/larkspool-cli"
for tool in "$gen" "$bench" "$cli"; do
  [ -x "$tool" ] || { echo "missing $tool: build the targets gen_game_export, bench_prepare_data and larkspool-cli" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package 'time')" >&2; exit 1; }

if [ -z "$work" ]; then
  work="$(mktemp -d "${TMPDIR:-/tmp}/larkspool-bench.XXXXXX")"
fi
cleanup() { if [ "$keep" -eq 0 ]; then rm -rf "$work"; fi; }
trap cleanup EXIT

echo "== generating ${assets_mb} MB assets, ${texts_mb} MB texts (seed $seed) in $work"
"$gen" --out "$work" --seed "$seed" --assets-mb "$assets_mb" --texts-mb "$texts_mb"
assets_bytes=$(stat -c %s "$work/ORG/Assets.xml")

# Both runs read the files from the page cache.
cat "$work/ORG/Assets.xml" "$work/ORG/texts_german.xml" > /dev/null

wall_seconds() {  # "Elapsed (wall clock) time (h:mm:ss or m:ss): 1:02.34"
  awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' "$1"
}
peak_kb() { awk -F': ' '/Maximum resident set size/ { print $2 }' "$1"; }

echo "== one plain pugixml parse of Assets.xml"
# Exactly the one benchmark: a bare "BM_PlainParse" would also match
# BM_PlainParseInPlace and time two parses. Its full name is
# BM_PlainParse/iterations:1/real_time.
LARKSPOOL_BENCH_EXPORT="$work" /usr/bin/time -v -o "$work/parse.time" \
  "$bench" --benchmark_filter='^BM_PlainParse/' > "$work/parse.out"
grep -E '^BM_PlainParse/' "$work/parse.out" || true
if [ "$(grep -cE '^BM_PlainParse' "$work/parse.out")" -ne 1 ]; then
  echo "expected exactly one parse benchmark in $work/parse.out" >&2
  exit 1
fi

echo "== prepare-data"
/usr/bin/time -v -o "$work/prepare.time" "$cli" --program-dir "$work" prepare-data > "$work/prepare.out"
tail -n 3 "$work/prepare.out"

parse_s=$(wall_seconds "$work/parse.time")
parse_kb=$(peak_kb "$work/parse.time")
prep_s=$(wall_seconds "$work/prepare.time")
prep_kb=$(peak_kb "$work/prepare.time")

awk -v ab="$assets_bytes" -v ps="$parse_s" -v pk="$parse_kb" -v cs="$prep_s" -v ck="$prep_kb" 'BEGIN {
  mb = 1024 * 1024
  printf "\n%-34s %10.1f MB\n", "Assets.xml", ab / mb
  printf "%-34s %10.2f s   peak %8.1f MB (%.2fx Assets.xml)\n", "plain pugixml parse (one process)", ps, pk / 1024, pk * 1024 / ab
  printf "%-34s %10.2f s   peak %8.1f MB (%.2fx Assets.xml)\n", "prepare-data (whole command)", cs, ck / 1024, ck * 1024 / ab
  printf "%-34s %10.2fx (goal: at most 3x)\n", "time ratio command / parse", cs / ps
  printf "%-34s %10.2fx (goal: at most 2.5x)\n", "peak memory / Assets.xml", ck * 1024 / ab
}'
