#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Process start of larkspool-cli: `--version`, `version`, `fleet` and `status` as a user
# runs them (one process each, a working folder with one ship, a stand-in
# game), against a floor built here: a bare Qt Core program that makes its
# QCoreApplication, prints one line and ends. They run turn by turn,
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

# Shared libraries a command loads, as the dynamic loader reports them.
libraries() {
    LD_DEBUG=files "$@" 2>&1 >/dev/null | grep -c 'generating link map' || true
}

floor=("$scratch/floor")
version=("$cli" version)
dashdash_version=("$cli" --version)
fleet=("$cli" --program-dir "$prg" fleet)
status=("$cli" --program-dir "$prg" --game-dir "$game" status)
for w in floor dashdash_version version fleet status; do
    declare -n command=$w
    # Once unmeasured, to warm the page cache and to see that it works.
    "${command[@]}" >/dev/null 2>"$scratch/err" || { echo "$w failed: $(cat "$scratch/err")" >&2; exit 1; }
    printf '%s\n' "${command[@]}" >"$scratch/$w.command"
    libraries "${command[@]}" >"$scratch/$w.libraries"
    unset -n command
done

echo "larkspool-cli: $cli"
echo "rounds $rounds, load before $(cut -d' ' -f1-3 /proc/loadavg)"
# Wall time from fork to reaped, processor time (user + system) from the
# kernel's account of the child, both in microseconds; medians.
python3 - "$scratch" "$rounds" <<'PY'
import os, statistics, subprocess, sys, time
scratch, rounds = sys.argv[1], int(sys.argv[2])
names = ["floor", "dashdash_version", "version", "fleet", "status"]
commands = {n: open(f"{scratch}/{n}.command").read().splitlines() for n in names}
wall = {n: [] for n in names}
cpu = {n: [] for n in names}
for _ in range(rounds):
    for n in names:
        start = time.perf_counter_ns()
        child = subprocess.Popen(commands[n], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        wall[n].append((time.perf_counter_ns() - start) / 1e6)
        cpu[n].append((usage.ru_utime + usage.ru_stime) * 1e3)
        child.returncode = os.waitstatus_to_exitcode(status)  # reaped above
print(f"{'':10} {'wall ms':>9} {'/floor':>7} {'cpu ms':>9} {'/floor':>7} {'libraries':>10}")
fw, fc = statistics.median(wall["floor"]), statistics.median(cpu["floor"])
for n in names:
    w, c = statistics.median(wall[n]), statistics.median(cpu[n])
    libs = open(f"{scratch}/{n}.libraries").read().strip()
    print(f"{n.replace('dashdash_', '--'):10} {w:9.2f} {w / fw:7.2f} {c:9.2f} {c / fc:7.2f} {libs:>10}")
PY
echo "load after $(cut -d' ' -f1-3 /proc/loadavg)"
