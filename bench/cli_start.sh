#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Process start of larkspool-cli: `version`, `fleet` and `status` as a user
# runs them (one process each, a working folder with one ship, a stand-in
# game), against a floor built here: a bare Qt Core program that makes its
# QCoreApplication, prints one line and ends. The four run turn by turn,
# round after round, so that a change of the machine's load meets all alike.
#
#   bench/cli_start.sh [BUILD_DIR] [ROUNDS] [CLI]
#
# CLI: another larkspool-cli to measure (e.g. an older build); default the
# one in BUILD_DIR/src. Prints the median wall and processor (user + system)
# time of each in milliseconds, its ratio to the floor, and how many shared
# libraries each loads (glibc's LD_DEBUG). Linux only.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
rounds=${2:-31}
cli=${3:-$build/src/larkspool-cli}
[[ -x $cli ]] || { echo "no $cli: build first" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The floor, with the compiler and flags of a release build.
cat >"$scratch/floor.cpp" <<'CPP'
#include <QCoreApplication>
#include <cstdio>
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("floor %s\n", qVersion());
    return 0;
}
CPP
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -fPIC -o "$scratch/floor" "$scratch/floor.cpp" $(pkg-config --cflags --libs Qt6Core)

prg=$scratch/prg
game=$scratch/game
mkdir -p "$prg" "$game/Bin/Win64" "$game/mods"
touch "$game/Bin/Win64/Anno1800.exe"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_RUNTIME_DIR=$scratch/run LANG=C.UTF-8
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$cli" --program-dir "$prg" init >/dev/null
"$cli" --program-dir "$prg" add Frachtschiff >/dev/null

floor() { "$scratch/floor"; }
version() { "$cli" version; }
fleet() { "$cli" --program-dir "$prg" fleet; }
status() { "$cli" --program-dir "$prg" --game-dir "$game" status; }
what=(floor version fleet status)

# Shared libraries a command loads, as the dynamic loader reports them.
libraries() {
    LD_DEBUG=files "$@" 2>&1 >/dev/null | grep -c 'generating link map' || true
}

# One run: wall, user and system seconds.
TIMEFORMAT='%3R %3U %3S'
measure() { { time "$1" >/dev/null 2>&1; } 2>&1; }

for w in "${what[@]}"; do
    # Once unmeasured, to warm the page cache and to see that it works.
    "$w" >/dev/null 2>"$scratch/err" || { echo "$w failed: $(cat "$scratch/err")" >&2; exit 1; }
    : >"$scratch/$w.times"
done
for ((i = 0; i < rounds; ++i)); do
    for w in "${what[@]}"; do
        measure "$w" >>"$scratch/$w.times"
    done
done

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
wall() { awk '{printf "%.1f\n", $1 * 1000}' "$scratch/$1.times" | median; }
cpu() { awk '{printf "%.1f\n", ($2 + $3) * 1000}' "$scratch/$1.times" | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

echo "larkspool-cli: $cli"
echo "rounds $rounds, load before $(cut -d' ' -f1-3 /proc/loadavg)"
floor_wall=$(wall floor)
floor_cpu=$(cpu floor)
printf '%-10s %9s %9s %9s %9s %10s\n' "" "wall ms" "/floor" "cpu ms" "/floor" "libraries"
for w in "${what[@]}"; do
    printf '%-10s %9s %9s %9s %9s %10s\n' "$w" "$(wall "$w")" "$(ratio "$(wall "$w")" "$floor_wall")" \
        "$(cpu "$w")" "$(ratio "$(cpu "$w")" "$floor_cpu")" "$(libraries "$w")"
done
echo "load after $(cut -d' ' -f1-3 /proc/loadavg)"
