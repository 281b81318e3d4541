#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs two builds of bench_editor in turn and prints before/after medians.

    bench/compare_editor.py --before OLD/bench/bench_editor --after NEW/bench/bench_editor \
        [--before-cli OLD/src/larkspool-cli] [--after-cli NEW/src/larkspool-cli] \
        [--rounds 3] [--repetitions 3] [--filter REGEX]

Each round runs both programs once (the order changes every round), each with
--benchmark_repetitions and JSON output; the medians are taken over all
repetitions of all rounds. Every row is given with the floor measured in the
same runs (each program's ratio uses the floors of its own runs), wall time and
processor time (of the child process for the process rows). A row one of the
programs does not have is left empty; a floor it does not have is taken from
the other program's runs.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

ROWS = [
    ("EntryView", "ReadParseThree"),
    ("EntryClick", "ReadParseThree"),
    ("EntryClickAfterEdit", "ReadParseThree"),
    ("AddShip", "ReadChangeWrite"),
    ("LoadGood", "ReadChangeWrite"),
    ("AddShipWithHistory", "ReadChangeWrite"),
    ("LoadGoodWithHistory", "ReadChangeWrite"),
    ("WriteMods/10", "CopyTree/10"),
    ("WriteMods/10", "CopyTreeSynced/10"),
    ("WriteModsChanged/10", "CopyTree/10"),
    ("WriteModsChanged/10", "CopyTreeSynced/10"),
    ("WriteModsChanged/10", "ReplaceTree/10"),
    ("WriteModsProcess/1", "CopyTreeProcess/1"),
    ("WriteModsProcess/5", "CopyTreeProcess/5"),
    ("WriteModsProcess/10", "CopyTreeProcess/10"),
    ("WriteModsProcessChanged/1", "CopyTreeProcess/1"),
    ("WriteModsProcessChanged/5", "CopyTreeProcess/5"),
    ("WriteModsProcessChanged/10", "CopyTreeProcess/10"),
    ("WriteModsProcess/1", "CopyTreeSyncedProcess/1"),
    ("WriteModsProcess/5", "CopyTreeSyncedProcess/5"),
    ("WriteModsProcess/10", "CopyTreeSyncedProcess/10"),
    ("WriteModsProcessChanged/1", "CopyTreeSyncedProcess/1"),
    ("WriteModsProcessChanged/5", "CopyTreeSyncedProcess/5"),
    ("WriteModsProcessChanged/10", "CopyTreeSyncedProcess/10"),
]

SUFFIX = re.compile(r"/(min_time:[^/]*|iterations:[^/]*|real_time|repeats:[^/]*)")


def run(program, cli, repetitions, pattern, out):
    command = [program, f"--benchmark_repetitions={repetitions}", f"--benchmark_out={out}",
               "--benchmark_out_format=json"]
    if cli:
        command += ["--cli", cli]
    if pattern:
        command.append(f"--benchmark_filter={pattern}")
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out) as handle:
        data = json.load(handle)
    samples = {}
    for bench in data.get("benchmarks", []):
        if bench.get("run_type") != "iteration" or bench.get("error_occurred"):
            continue
        name = SUFFIX.sub("", bench["run_name"])
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[bench.get("time_unit", "ns")]
        wall = bench["real_time"] * scale
        cpu = bench["child_cpu_ms"] if "child_cpu_ms" in bench else bench["cpu_time"] * scale
        samples.setdefault(name, ([], []))
        samples[name][0].append(wall)
        samples[name][1].append(cpu)
    return samples


def merge(into, samples):
    for name, (wall, cpu) in samples.items():
        into.setdefault(name, ([], []))
        into[name][0].extend(wall)
        into[name][1].extend(cpu)


def median(values):
    return statistics.median(values) if values else None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--before", required=True)
    parser.add_argument("--after", required=True)
    parser.add_argument("--before-cli")
    parser.add_argument("--after-cli")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--filter", default="")
    arguments = parser.parse_args()

    results = {"before": {}, "after": {}}
    programs = {"before": (arguments.before, arguments.before_cli), "after": (arguments.after, arguments.after_cli)}
    with tempfile.TemporaryDirectory() as scratch:
        for round_number in range(arguments.rounds):
            order = ["before", "after"] if round_number % 2 == 0 else ["after", "before"]
            for which in order:
                program, cli = programs[which]
                print(f"round {round_number + 1}/{arguments.rounds}: {which}", file=sys.stderr, flush=True)
                out = os.path.join(scratch, f"{which}-{round_number}.json")
                merge(results[which], run(program, cli, arguments.repetitions, arguments.filter, out))

    def cell(which, name):
        samples = results[which].get(name)
        if not samples:
            return None
        return median(samples[0]), median(samples[1]), len(samples[0])

    print("Medians over all repetitions (ms); ratio = row / floor of the same program's runs.")
    print(f"{'row':<27} {'floor':<24} {'before wall':>11} {'cpu':>8} {'ratio':>13}   {'after wall':>10} {'cpu':>8} "
          f"{'ratio':>13}   {'floor wall':>10} {'cpu':>8}")
    for row, floor in ROWS:
        line = f"{row:<27} {floor:<24}"
        for which in ("before", "after"):
            # A floor an older bench_editor lacks is taken from the other
            # program's runs of the same rounds.
            other = "after" if which == "before" else "before"
            r, f = cell(which, row), cell(which, floor) or cell(other, floor)
            if r and f:
                line += f" {r[0]:11.3f} {r[1]:8.3f} {r[0] / f[0]:6.2f}x/{r[1] / f[1]:5.2f}x  "
            else:
                line += f" {'':11} {'':8} {'':13}  "
        f = cell("after", floor) or cell("before", floor)
        line += f" {f[0]:10.3f} {f[1]:8.3f}" if f else ""
        print(line)


if __name__ == "__main__":
    main()
