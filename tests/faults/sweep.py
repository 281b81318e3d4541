#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Crash and fault sweep over the file-changing commands of larkspool-cli.

For each command: a sandbox (program folder, stand-in game folder with a mods
folder) is prepared, the command is run once unfaulted to learn the new state
and how many file-system mutation points it passes, and then, for each point k
(or a sample: the first and last point of every kind of call, the rest spread
evenly):

  kill  the command is killed just before point k; the next command (a
        read-only one, which runs the start-up recovery) must find either the
        whole old or the whole new state;
  ENOSPC, EIO
        point k fails with that error; after the next command the state must
        be the new one if the command said it succeeded (exit code 0) and the
        old one if it said it failed, and a failure message must name a cause.

The state is every file and folder under PROGRAM/XMLF and GAME/mods, compared
by content. Top-level folders of the mods folder whose names begin with "-"
are staging folders: they are left out of the comparison but must be gone
after the next write command (write-mods; the full reset where write-mods
refuses). New files elsewhere in the program folder (such as xmlf.zip) are
listed, not compared. Identifiers the command invents (8 hexadecimal digits,
such as a new fleet entry's LFNR) are compared by the order in which they
appear, not by their value; the sandbox's own path inside a file is too.

The points are counted by the LD_PRELOAD library fsfault (fsfault.c beside
this file); only calls on paths inside the sandbox count.

Exit code: 0 no violation, 1 violations found, 2 the sweep itself could not run.
"""

from __future__ import annotations

import argparse
import concurrent.futures
import dataclasses
import hashlib
import itertools
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path
from xml.etree import ElementTree

TEXT_SUFFIXES = {".xml", ".json", ".txt", ".html", ".htm", ".ini", ".csv"}
# Files whose content legitimately differs between two runs of the same
# command: the record of a mod run holds the written files' modification
# times, and a history step holds the new fleet entry's random LFNR inside
# its saved copies.
RUN_SPECIFIC = [re.compile(r"^XMLF/ModRun\.json$"), re.compile(r"^XMLF/History/[^/]+\.(step|undone)$")]
FRESH_ID = re.compile(rb"(?<![0-9A-Za-z])[0-9A-F]{8}(?![0-9A-Za-z])")
UNKNOWN_ERROR = ("unknown error", "unbekannter fehler")
READ_ONLY_COMMAND = ["fleet"]
# Without a working folder "fleet" would create one (as on first use); this
# command runs the start-up recovery alone and reads no working file.
RECOVERY_ONLY_COMMAND = ["version"]
STAGING_PREFIX = "-"
# The full reset's message when a folder it took out of the game's sight could
# not be deleted completely: a failure (exit code 1) with the new state.
PARTIAL_REMOVAL = "nicht vollständig gelöscht"


class SweepError(Exception):
    """The sweep cannot run (a set-up command failed, the library counts nothing, ...)."""


# ---- the scenarios ------------------------------------------------------------------

# Set-up commands of the "fleet" sandbox: ships, cargo, a changed ship type and
# start conditions, an earlier mod run, then changes that the next mod run
# will have to write: a new ship type, new cargo, and a type of the earlier
# run whose asset alone changes (its other files are taken over from the
# folder that run left).
FLEET_SETUP = [
    ["init"],
    ["add", "Frachtschiff"],
    ["add", "Kanonenboot"],
    ["add", "Schoner"],
    ["load", "1", "Holz"],
    ["load", "1", "Kohle"],
    ["load", "2", "Fische"],
    ["set-type", "Frachtschiff", "--capacity", "200"],
    ["conditions", "--warehouse", "300"],
    ["write-mods"],
    ["add", "Klipper"],
    ["load", "4", "Segel"],
    ["set-type", "Schoner", "--speed", "40"],
]

# (name, sandbox, command arguments)
SCENARIOS = [
    ("init", "fresh", ["init"]),
    ("add", "fleet", ["add", "Schoner"]),
    ("remove", "fleet", ["remove", "2"]),
    ("load", "fleet", ["load", "3", "Holz"]),
    ("unload", "fleet", ["unload", "1", "1"]),
    ("set-type", "fleet", ["set-type", "Frachtschiff", "--slots", "4", "--capacity", "300", "--speed", "50",
                           "--expedition", "on"]),
    ("reset-type", "fleet", ["reset-type", "Frachtschiff"]),
    ("conditions", "fleet", ["conditions", "--warehouse", "500", "--money-normal", "100000",
                             "--money-expert", "30000"]),
    ("reset-conditions", "fleet", ["reset-conditions"]),
    ("write-mods", "fleet", ["write-mods", "--warehouse", "400"]),
    ("restore", "fleet", ["restore", "--yes"]),
    ("reset", "fleet", ["reset", "--yes"]),
    ("prepare-data", "export", ["prepare-data"]),
]


# ---- running the program --------------------------------------------------------------

@dataclasses.dataclass
class Run:
    code: int
    out: str
    err: str
    log: list[str]


class Sandbox:
    """One copy of a prepared program folder and game folder, under `root`."""

    def __init__(self, root: Path):
        self.root = root
        self.program = root / "prg"
        self.game = root / "Anno 1800"
        self.mods = self.game / "mods"
        self.home = Path(str(root) + "-home")   # outside root: its files never count

    def create_game(self):
        (self.game / "Bin" / "Win64").mkdir(parents=True)
        (self.game / "Bin" / "Win64" / "Anno1800.exe").write_bytes(b"")
        self.mods.mkdir()
        # Other mods and a loose file, which no command may touch.
        (self.mods / "Other Mod").mkdir()
        (self.mods / "Other Mod" / "modinfo.json").write_text('{"ModID": "other"}\n')
        (self.mods / "readme.txt").write_text("not a mod\n")
        self.program.mkdir()

    def copy_to(self, root: Path) -> "Sandbox":
        shutil.copytree(self.root, root, symlinks=True)
        return Sandbox(root)

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)
        shutil.rmtree(self.home, ignore_errors=True)


class Runner:
    def __init__(self, cli: Path, shim: Path, timeout: float):
        self.cli = cli
        self.shim = shim
        self.timeout = timeout

    def start(self, sandbox: Sandbox, arguments: list[str], settings: dict[str, str] | None = None,
              extra_env: dict[str, str] | None = None) -> subprocess.Popen:
        """Starts the command without waiting for it (for two processes at once)."""
        env = self.environment(sandbox, settings, False)
        env.update(extra_env or {})
        command = [str(self.cli), "--program-dir", str(sandbox.program), "--game-dir", str(sandbox.game)] + arguments
        return subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)

    def environment(self, sandbox: Sandbox, fault: dict[str, str] | None, count: bool) -> dict[str, str]:
        sandbox.home.mkdir(exist_ok=True)
        runtime = sandbox.home / "run"
        runtime.mkdir(mode=0o700, exist_ok=True)
        env = dict(os.environ)
        for name in list(env):
            if name.startswith("FSFAULT_"):
                del env[name]
        env.update({
            "HOME": str(sandbox.home),
            "XDG_CONFIG_HOME": str(sandbox.home / ".config"),
            "XDG_DATA_HOME": str(sandbox.home / ".local" / "share"),
            "XDG_RUNTIME_DIR": str(runtime),
            "QT_QPA_PLATFORM": "offscreen",
        })
        log_file = sandbox.home / "points.log"
        count_file = sandbox.home / "points.count"
        if fault is not None or count:
            env.update({
                "LD_PRELOAD": str(self.shim),
                "FSFAULT_PATH_PREFIX": os.path.realpath(sandbox.root),
                "FSFAULT_LOG_FILE": str(log_file),
                "FSFAULT_COUNT_FILE": str(count_file),
            })
            env.update(fault or {})
            log_file.unlink(missing_ok=True)
            count_file.unlink(missing_ok=True)
        return env

    def run(self, sandbox: Sandbox, arguments: list[str], fault: dict[str, str] | None = None,
            count: bool = False, extra_env: dict[str, str] | None = None) -> Run:
        env = self.environment(sandbox, fault, count)
        env.update(extra_env or {})
        log_file = sandbox.home / "points.log"
        count_file = sandbox.home / "points.count"
        command = [str(self.cli), "--program-dir", str(sandbox.program), "--game-dir", str(sandbox.game)] + arguments
        try:
            done = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                  timeout=self.timeout)
        except subprocess.TimeoutExpired:
            return Run(-999, "", f"timeout after {self.timeout} s", [])
        log = log_file.read_text(errors="replace").splitlines() if log_file.exists() else []
        run = Run(done.returncode, done.stdout.decode(errors="replace"), done.stderr.decode(errors="replace"), log)
        if count:
            if not count_file.exists():
                raise SweepError(f"{' '.join(arguments)}: the fault library wrote no count "
                                 f"(exit code {done.returncode}); is LD_PRELOAD working?")
            run.log.append(f"count {count_file.read_text().strip()}")
        return run


def points_of(run: Run) -> int:
    for line in run.log:
        if line.startswith("count "):
            return int(line.split()[1])
    return 0


def read_only_command(sandbox: "Sandbox") -> list[str]:
    """The command that settles a sandbox without changing what it holds."""
    return READ_ONLY_COMMAND if (sandbox.program / "XMLF").is_dir() else RECOVERY_ONLY_COMMAND


def describe_point(log: list[str], k: int, sandbox_root: str) -> str:
    prefix = f"{k} "
    for line in log:
        if line.startswith(prefix):
            return line[len(prefix):].replace(sandbox_root + "/", "")
    return "?"


# ---- states ------------------------------------------------------------------------

@dataclasses.dataclass
class State:
    files: dict[str, str]          # relative path -> digest ("dir" for a folder)
    whole: dict[str, bool]         # relative path -> the file is complete in itself
    staging: list[str]             # top-level mods folders beginning with "-"
    outside: dict[str, str]        # files beside XMLF and mods (never compared)
    tokens: set[bytes]             # 8-hex-digit tokens seen in text files

    def same(self, other: "State") -> bool:
        return self.files == other.files


def raw_tokens(root: Path) -> set[bytes]:
    tokens: set[bytes] = set()
    for path in sorted(root.rglob("*")):
        if path.is_file() and path.suffix.lower() in TEXT_SUFFIXES:
            tokens.update(FRESH_ID.findall(path.read_bytes()))
    return tokens


def complete(name: str, data: bytes) -> bool:
    """Whether a file's bytes form a whole file of its kind (not cut off, not empty)."""
    suffix = Path(name).suffix.lower()
    if not data:
        return False
    try:
        if suffix == ".xml":
            ElementTree.fromstring(data.removeprefix(b"\xef\xbb\xbf"))
        elif suffix == ".json":
            json.loads(data.decode("utf-8-sig"))
        elif suffix == ".png":
            return data.startswith(b"\x89PNG\r\n\x1a\n") and data[-12:-4] == b"\x00\x00\x00\x00IEND"
    except (ElementTree.ParseError, ValueError):
        return False
    return True


def snapshot(sandbox: Sandbox, known_tokens: set[bytes], ignore: list[re.Pattern]) -> State:
    """The compared state. In text files the path of a sandbox is replaced by a
    placeholder, and tokens not in `known_tokens` are numbered in order of appearance."""
    files: dict[str, str] = {}
    whole: dict[str, bool] = {}
    staging: list[str] = []
    fresh: dict[bytes, bytes] = {}
    # Every sandbox is a folder directly in the scratch folder; a copied
    # sandbox still names the one it was copied from.
    sandbox_path = re.compile(b"|".join(
        re.escape(folder.encode()) + rb"/[^/\\<>\"\r\n]+"
        for folder in sorted({str(sandbox.root.parent), os.path.realpath(sandbox.root.parent)}, key=len, reverse=True)))

    def normalise(match: re.Match) -> bytes:
        token = match.group(0)
        if token in known_tokens:
            return token
        return fresh.setdefault(token, b"<new-id-%d>" % (len(fresh) + 1))

    tokens: set[bytes] = set()
    for label, base in (("XMLF", sandbox.program / "XMLF"), ("mods", sandbox.mods)):
        if not base.is_dir():
            continue
        entries = []
        for current, folders, names in os.walk(base):
            relative_folder = os.path.relpath(current, base)
            if current == str(base) and label == "mods":
                for name in list(folders):
                    if name.startswith(STAGING_PREFIX):
                        staging.append(name)
                        folders.remove(name)
            folders.sort()
            for name in folders:
                entries.append((os.path.normpath(os.path.join(label, relative_folder, name)), None))
            for name in sorted(names):
                entries.append((os.path.normpath(os.path.join(label, relative_folder, name)),
                                os.path.join(current, name)))
        for relative, full in sorted(entries):
            if any(pattern.search(relative) for pattern in ignore):
                continue
            if full is None:
                files[relative] = "dir"
                whole[relative] = True
                continue
            if os.path.islink(full):
                files[relative] = "link:" + os.readlink(full)
                whole[relative] = True
                continue
            data = Path(full).read_bytes()
            whole[relative] = complete(relative, data)
            if any(pattern.search(relative) for pattern in RUN_SPECIFIC):
                # Content that differs between two equal runs: compared by presence.
                files[relative] = "run-specific"
                continue
            if Path(full).suffix.lower() in TEXT_SUFFIXES:
                data = sandbox_path.sub(b"<sandbox>", data)
                tokens.update(FRESH_ID.findall(data))
                data = FRESH_ID.sub(normalise, data)
            files[relative] = f"{len(data)}:{hashlib.sha256(data).hexdigest()[:16]}"
    outside: dict[str, str] = {}
    for base, keep in ((sandbox.program, {"XMLF"}), (sandbox.game, {"mods"})):
        if base.is_dir():
            for path in sorted(base.rglob("*")):
                if path.relative_to(base).parts[0] not in keep and path.is_file():
                    outside[str(path.relative_to(sandbox.root))] = hashlib.sha256(path.read_bytes()).hexdigest()
    return State(files, whole, sorted(staging), outside, tokens)


@dataclasses.dataclass
class Verdict:
    kind: str            # "old", "new", "mixed", "leftover", "destroyed"
    detail: str = ""
    destroyed: list[str] = dataclasses.field(default_factory=list)


def listed(paths: list[str], most: int = 3) -> str:
    return ", ".join(paths[:most]) + (f" (+{len(paths) - most})" if len(paths) > most else "")


def judge(state: State, old: State, new: State) -> Verdict:
    """old, new, or what is wrong: destroyed (a file cut off, emptied or lost),
    mixed (files of both states, or a version that is neither), leftover (only
    files that belong to neither state)."""
    if state.same(old):
        return Verdict("old")
    if state.same(new):
        return Verdict("new")
    destroyed, other, extra, like_old, like_new = [], [], [], [], []
    for path in sorted(set(state.files) | set(old.files) | set(new.files)):
        now, before, after = state.files.get(path), old.files.get(path), new.files.get(path)
        if path not in old.files and path not in new.files:
            extra.append(path)
        elif now == before and now == after:
            continue
        elif now is None:
            (like_old if before is None else like_new if after is None else destroyed).append(
                path + " (absent)" if before is None or after is None else path + " (lost)")
        elif now == before:
            like_old.append(path)
        elif now == after:
            like_new.append(path)
        elif not state.whole.get(path, True):
            destroyed.append(path + " (incomplete)")
        else:
            other.append(path)
    if destroyed:
        return Verdict("destroyed", "files cut off or lost: " + listed(destroyed), destroyed)
    if other or (like_old and like_new):
        parts = []
        if like_old:
            parts.append("as before: " + listed(like_old))
        if like_new:
            parts.append("as after: " + listed(like_new))
        if other:
            parts.append("neither: " + listed(other))
        if extra:
            parts.append("extra: " + listed(extra))
        return Verdict("mixed", "; ".join(parts))
    return Verdict("leftover", "not in the old or new state: " + listed(extra, 4))


# ---- the sweep -------------------------------------------------------------------------

@dataclasses.dataclass
class Violation:
    command: str
    fault: str
    point: int
    call: str
    what: str

    def __str__(self):
        return f"  {self.command}: {self.fault} at point {self.point} ({self.call}): {self.what}"


@dataclasses.dataclass
class Row:
    command: str
    points: int = 0
    tested: int = 0
    kills: int = 0
    kill_old: int = 0
    kill_new: int = 0
    mixed: int = 0
    leftover: int = 0
    destroyed: int = 0
    false_success: dict = dataclasses.field(default_factory=lambda: {"ENOSPC": 0, "EIO": 0})
    failed_changed: dict = dataclasses.field(default_factory=lambda: {"ENOSPC": 0, "EIO": 0})
    bad_message: int = 0
    next_failed: int = 0
    old_readable: bool = True
    crashed: int = 0
    staging_kept: int = 0
    unreached: int = 0
    partial: int = 0
    transient: dict = dataclasses.field(default_factory=dict)
    violations: list = dataclasses.field(default_factory=list)


def shorten(text: str, most: int = 220) -> str:
    return text if len(text) <= most else "..." + text[-most:]


def sample_points(log: list[str], count: int, limit: int) -> list[int]:
    """All points, or `limit` of them: the first and last point of every kind of
    call (rename, unlink, mkdir, ...) and the rest spread evenly."""
    if limit <= 0 or count <= limit:
        return list(range(1, count + 1))
    kinds: dict[str, list[int]] = {}
    for line in log:
        parts = line.split()
        if len(parts) >= 2 and parts[0].isdigit():
            kinds.setdefault(parts[1], []).append(int(parts[0]))
    chosen = {1, count}
    for numbers in kinds.values():
        chosen.update((numbers[0], numbers[-1]))
    spread = max(limit - len(chosen), 2)
    step = (count - 1) / (spread - 1)
    chosen.update(1 + round(i * step) for i in range(spread))
    return sorted(k for k in chosen if 1 <= k <= count)


class Sweep:
    def __init__(self, runner: Runner, work: Path, limit: int, jobs: int, ignore: list[re.Pattern],
                 fixtures: Path):
        self.runner = runner
        self.work = work
        self.limit = limit
        self.jobs = jobs
        self.ignore = ignore
        self.fixtures = fixtures
        self.sticky = False
        self.templates: dict[str, Sandbox] = {}
        self.counter = itertools.count(1)
        self.lock = threading.Lock()

    def fresh_root(self, label: str) -> Path:
        with self.lock:
            number = next(self.counter)
        return self.work / f"{label}-{number}"

    def prepare(self):
        fresh = Sandbox(self.work / "template-fresh")
        fresh.create_game()
        self.templates["fresh"] = fresh
        fleet = Sandbox(self.work / "template-fleet")
        fleet.create_game()
        for arguments in FLEET_SETUP:
            run = self.runner.run(fleet, arguments)
            if run.code != 0:
                raise SweepError(f"set-up command {' '.join(arguments)} failed ({run.code}): {run.err.strip()}")
        self.templates["fleet"] = fleet
        # The fleet sandbox with a game export (ORG, TMP) beside XMLF.
        export = fleet.copy_to(self.work / "template-export")
        for folder in ("ORG", "TMP"):
            shutil.copytree(self.fixtures / folder, export.program / folder)
        self.templates["export"] = export

    def settle(self, sandbox: Sandbox, old: State) -> tuple[State, Run]:
        """Runs the read-only command (start-up recovery) and takes the state."""
        recovery = self.runner.run(sandbox, read_only_command(sandbox))
        return snapshot(sandbox, old.tokens, self.ignore), recovery

    def staging_check(self, sandbox: Sandbox, state: State, old: State) -> str | None:
        """Staging folders may outlive a crash only until the next write command:
        write-mods, or the full reset where write-mods refuses (an empty fleet)."""
        if not state.staging:
            return None
        for arguments in (["write-mods"], ["reset", "--yes"]):
            run = self.runner.run(sandbox, arguments)
            kept = sorted(set(state.staging) & set(snapshot(sandbox, old.tokens, self.ignore).staging))
            if not kept:
                return None
            if run.code == 0:
                return f"staging folder(s) survived the next {arguments[0]}: " + ", ".join(kept)
        return "staging folder(s) survived write-mods and reset: " + ", ".join(kept)

    def one_point(self, name: str, template: Sandbox, arguments: list[str], old: State, new: State,
                  k: int, fault: str) -> dict:
        sandbox = template.copy_to(self.fresh_root(f"{name}-{fault}-{k}"))
        try:
            if fault == "kill":
                settings = {"FSFAULT_KILL_AT": str(k)}
            else:
                settings = {"FSFAULT_FAIL_AT": str(k), "FSFAULT_ERRNO": fault}
                if fault == "ENOSPC" and self.sticky:
                    settings["FSFAULT_STICKY"] = "1"
            run = self.runner.run(sandbox, arguments, fault=settings)
            state, recovery = self.settle(sandbox, old)
            verdict = judge(state, old, new)
            staging = self.staging_check(sandbox, state, old)
            transient = [path for path in state.outside if path not in old.outside and path not in new.outside]
            return {"run": run, "state": state, "verdict": verdict, "recovery": recovery, "staging": staging,
                    "transient": transient}
        finally:
            sandbox.remove()

    def sweep_command(self, name: str, template_name: str, arguments: list[str]) -> Row:
        row = Row(name)
        template = self.templates[template_name]
        old = snapshot(template, raw_tokens(template.root), self.ignore)

        reference = template.copy_to(self.fresh_root(f"{name}-reference"))
        try:
            run = self.runner.run(reference, arguments, count=True)
            if run.code != 0:
                raise SweepError(f"{name}: the unfaulted command failed ({run.code}): {run.err.strip()}")
            new = snapshot(reference, old.tokens, self.ignore)
            row.points = points_of(run)
            log = run.log
            root = os.path.realpath(reference.root)
            settled, recovery = self.settle(reference, old)
            if recovery.code != 0:
                raise SweepError(f"{name}: {' '.join(READ_ONLY_COMMAND)} after the unfaulted command failed "
                                 f"({recovery.code}): {recovery.err.strip()}")
            if not settled.same(new):
                raise SweepError(f"{name}: the state changed when nothing failed: "
                                 f"{judge(settled, new, new).detail}")
            staging = self.staging_check(reference, settled, old)
            if staging:
                row.violations.append(Violation(name, "none", 0, "-", "unfaulted run: " + staging))
        finally:
            reference.remove()
        if row.points == 0:
            raise SweepError(f"{name}: no mutation point counted; the fault library sees nothing")
        if new.same(old):
            raise SweepError(f"{name}: the command changed nothing, so the sweep would prove nothing")
        # Whether the read-only command works on the old state (not before init).
        probe = template.copy_to(self.fresh_root(f"{name}-probe"))
        try:
            row.old_readable = (probe.program / "XMLF").is_dir() and self.runner.run(probe, READ_ONLY_COMMAND).code == 0
        finally:
            probe.remove()

        points = sample_points(log, row.points, self.limit)
        row.tested = len(points)
        jobs = [(k, fault) for k in points for fault in ("kill", "ENOSPC", "EIO")]
        with concurrent.futures.ThreadPoolExecutor(max_workers=self.jobs) as pool:
            futures = {pool.submit(self.one_point, name, template, arguments, old, new, k, fault): (k, fault)
                       for k, fault in jobs}
            results = {futures[f]: f.result() for f in concurrent.futures.as_completed(futures)}

        for k, fault in jobs:
            result = results[(k, fault)]
            call = describe_point(log, k, root)
            self.account(row, name, k, fault, call, result)
        return row

    def account(self, row: Row, name: str, k: int, fault: str, call: str, result: dict):
        run: Run = result["run"]
        verdict: Verdict = result["verdict"]
        state: State = result["state"]

        def violation(what: str):
            row.violations.append(Violation(name, fault, k, call, what))

        injected = any(line.startswith(f"{k} ") and (" KILL" in line or " FAIL" in line) for line in run.log)
        if not injected:
            row.unreached += 1
        if verdict.destroyed:
            row.destroyed += len(verdict.destroyed)
        if result["staging"]:
            row.staging_kept += 1
            violation(result["staging"])
        for path in result["transient"]:
            row.transient[path] = row.transient.get(path, 0) + 1

        if run.code == -999 or (run.code < 0 and not (fault == "kill" and run.code == -signal.SIGKILL)):
            row.crashed += 1
            violation(run.err if run.code == -999 else f"ended by signal {-run.code}")
            return
        if fault == "kill":
            row.kills += 1
        recovery: Run = result["recovery"]
        if recovery.code != 0 and (verdict.kind == "new" or (verdict.kind == "old" and row.old_readable)):
            row.next_failed += 1
            violation(f"the next command ({' '.join(READ_ONLY_COMMAND)}) failed on the {verdict.kind} state: "
                      + (recovery.err.strip().splitlines() or ["(no message)"])[-1][:200])
        if fault == "kill" and run.code == -signal.SIGKILL:
            if verdict.kind == "old":
                row.kill_old += 1
            elif verdict.kind == "new":
                row.kill_new += 1
            else:
                if verdict.kind == "mixed":
                    row.mixed += 1
                elif verdict.kind == "leftover":
                    row.leftover += 1
                violation(f"{verdict.kind} after the next command: {verdict.detail}")
            return

        # The command ended by itself: a failure must leave the old state, a
        # success the new one.
        if run.code == 0 and verdict.kind != "new":
            if fault in row.false_success:
                row.false_success[fault] += 1
            violation(f"exit code 0 but the state is {verdict.kind} {verdict.detail}".rstrip())
        elif run.code != 0 and verdict.kind == "new" and PARTIAL_REMOVAL in run.err:
            # The full reset took a folder out of the mods folder but could not
            # delete all of it; it says so and names where the rest lies.
            row.partial += 1
        elif run.code != 0 and verdict.kind != "old":
            if fault in row.failed_changed:
                row.failed_changed[fault] += 1
            if verdict.kind == "mixed":
                row.mixed += 1
            elif verdict.kind == "leftover":
                row.leftover += 1
            violation(f"exit code {run.code} but the state is {verdict.kind} {verdict.detail}".rstrip())
        if run.code != 0:
            message = run.err.strip()
            lowered = message.lower()
            if not message:
                row.bad_message += 1
                violation(f"exit code {run.code} without a message")
            elif any(text in lowered for text in UNKNOWN_ERROR):
                row.bad_message += 1
                line = next(line for line in message.splitlines() if any(t in line.lower() for t in UNKNOWN_ERROR))
                violation(f"message without a cause: {shorten(line.strip())}")


# ---- processes in company -----------------------------------------------------------

LOCK_REFUSAL = "anderes Larkspool-Programm"
JOURNAL = Path("XMLF") / "larkspool.journal"


def stopped(process: subprocess.Popen, timeout: float = 60) -> bool:
    """Waits until the process has stopped itself (SIGSTOP) or ended; True when stopped."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if process.poll() is not None:
            return False
        try:
            fields = Path(f"/proc/{process.pid}/stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            return False
        if fields[0] in ("T", "t"):
            return True
        time.sleep(0.01)
    return False


@dataclasses.dataclass
class CompanyRow:
    check: str
    runs: int = 0
    violations: list = dataclasses.field(default_factory=list)


class Company:
    """Other processes beside a command: a writer held half-way while a second
    writer waits for the lock and gives up, and a reader waits and then goes
    on; and a recovery that is itself killed at each of its points."""

    def __init__(self, sweep: "Sweep"):
        self.sweep = sweep
        self.runner = sweep.runner

    def reference(self, name: str, template: Sandbox, arguments: list[str]) -> tuple[State, State, Run, str]:
        old = snapshot(template, raw_tokens(template.root), self.sweep.ignore)
        reference = template.copy_to(self.sweep.fresh_root(f"{name}-company-reference"))
        try:
            run = self.runner.run(reference, arguments, count=True)
            if run.code != 0:
                raise SweepError(f"{name}: the unfaulted command failed ({run.code}): {run.err.strip()}")
            new = snapshot(reference, old.tokens, self.sweep.ignore)
        finally:
            reference.remove()
        return old, new, run, os.path.realpath(reference.root)

    def held_writer(self, name: str, template_name: str, arguments: list[str], most: int) -> CompanyRow:
        row = CompanyRow(f"{name} held, a writer and a reader beside it")
        template = self.sweep.templates[template_name]
        old, new, run, root = self.reference(name, template, arguments)
        # Points on the lock file itself come before the lock is held.
        inside = [k for k in range(1, points_of(run) + 1)
                  if not describe_point(run.log, k, root).endswith("larkspool.lock")]
        chosen = [inside[round(i * (len(inside) - 1) / max(most - 1, 1))] for i in range(min(most, len(inside)))]
        for k in sorted(set(chosen)):
            sandbox = template.copy_to(self.sweep.fresh_root(f"{name}-held-{k}"))
            try:
                row.runs += 1
                holder = self.runner.start(sandbox, arguments, {"FSFAULT_STOP_AT": str(k)})
                if not stopped(holder):
                    holder.kill()
                    holder.communicate()
                    continue  # the point did not come in this run
                where = describe_point(run.log, k, root)
                writer = self.runner.run(sandbox, ["add", "Klipper"], extra_env={"LARKSPOOL_LOCK_WAIT_MS": "200"})
                if writer.code != 1 or LOCK_REFUSAL not in writer.err:
                    row.violations.append(f"  {name} held at point {k} ({where}): a second writer ended with "
                                          f"{writer.code}: {shorten(writer.err.strip())}")
                reader = self.runner.start(sandbox, READ_ONLY_COMMAND, extra_env={"LARKSPOOL_LOCK_WAIT_MS": "60000"})
                os.kill(holder.pid, signal.SIGCONT)
                _, holder_err = holder.communicate(timeout=self.runner.timeout)
                _, reader_err = reader.communicate(timeout=self.runner.timeout)
                if holder.returncode != 0:
                    row.violations.append(f"  {name} held at point {k} ({where}): it then ended with "
                                          f"{holder.returncode}: {shorten(holder_err.decode(errors='replace'))}")
                if reader.returncode != 0:
                    row.violations.append(f"  {name} held at point {k} ({where}): the waiting reader ended with "
                                          f"{reader.returncode}: {shorten(reader_err.decode(errors='replace'))}")
                verdict = judge(snapshot(sandbox, old.tokens, self.sweep.ignore), old, new)
                if verdict.kind != "new":
                    row.violations.append(f"  {name} held at point {k} ({where}): the state is {verdict.kind} "
                                          f"{verdict.detail}".rstrip())
            finally:
                sandbox.remove()
        return row

    def interrupted_recovery(self, name: str, template_name: str, arguments: list[str], crashes: int,
                             limit: int) -> CompanyRow:
        row = CompanyRow(f"recovery after {name} killed, itself killed at each point")
        template = self.sweep.templates[template_name]
        old, new, run, _ = self.reference(name, template, arguments)

        def crash(k: int, label: str) -> Sandbox:
            # A crashed sandbox is never copied: its journal names its own paths.
            sandbox = template.copy_to(self.sweep.fresh_root(label))
            self.runner.run(sandbox, arguments, fault={"FSFAULT_KILL_AT": str(k)})
            return sandbox

        # The steps after the commit point: the renames after the journal is written.
        journal_point = next((int(line.split()[0]) for line in run.log
                              if line.split()[0].isdigit() and "larkspool.journal" in line), None)
        steps = [int(line.split()[0]) for line in run.log
                 if line.split()[0].isdigit() and line.split()[1].startswith("rename")
                 and journal_point is not None and int(line.split()[0]) > journal_point
                 and "larkspool.journal" not in line]
        candidates = sorted({steps[len(steps) // 2], steps[-1]}) if steps else []
        chosen = []
        for k in candidates[:crashes]:
            probe = crash(k, f"{name}-crash-{k}")
            try:
                if not (probe.program / JOURNAL).exists():
                    continue
                counted = self.runner.run(probe, READ_ONLY_COMMAND, count=True)
                chosen.append((k, counted, os.path.realpath(probe.root)))
            finally:
                probe.remove()
        if not chosen:
            raise SweepError(f"{name}: no kill point left a journal, so the recovery would not be tried")
        for k, counted, probe_root in chosen:
            recovery_points = points_of(counted)
            if recovery_points == 0:
                row.violations.append(f"  {name} killed at point {k}: the recovery passed no point")
                continue
            for j in sample_points(counted.log, recovery_points, limit):
                attempt = crash(k, f"{name}-recovery-{k}-{j}")
                try:
                    row.runs += 1
                    self.runner.run(attempt, READ_ONLY_COMMAND, fault={"FSFAULT_KILL_AT": str(j)})
                    again = self.runner.run(attempt, READ_ONLY_COMMAND)
                    verdict = judge(snapshot(attempt, old.tokens, self.sweep.ignore), old, new)
                    where = describe_point(counted.log, j, probe_root)
                    if verdict.kind not in ("old", "new"):
                        row.violations.append(f"  {name} killed at point {k}, its recovery at point {j} "
                                              f"({where}): {verdict.kind} {verdict.detail}".rstrip())
                    elif again.code != 0:
                        row.violations.append(f"  {name} killed at point {k}, its recovery at point {j} "
                                              f"({where}): the next {' '.join(READ_ONLY_COMMAND)} ended with "
                                              f"{again.code}: {shorten(again.err.strip())}")
                    elif (attempt.program / JOURNAL).exists():
                        row.violations.append(f"  {name} killed at point {k}, its recovery at point {j} "
                                              f"({where}): the journal is still there")
                finally:
                    attempt.remove()
        return row


# ---- report --------------------------------------------------------------------------

COLUMNS = ["command", "points", "tested", "kills", "old/new", "mixed", "leftover", "destroyed",
           "false ok (ENOSPC/EIO)", "failed+changed (ENOSPC/EIO)", "bad msg", "next failed", "crash", "staging",
           "unreached", "partial"]


def table(rows: list[Row]) -> str:
    lines = []
    cells = []
    for row in rows:
        cells.append([
            row.command, str(row.points), str(row.tested), str(row.kills),
            f"{row.kill_old}/{row.kill_new}", str(row.mixed), str(row.leftover), str(row.destroyed),
            f"{row.false_success['ENOSPC']}/{row.false_success['EIO']}",
            f"{row.failed_changed['ENOSPC']}/{row.failed_changed['EIO']}",
            str(row.bad_message), str(row.next_failed), str(row.crashed), str(row.staging_kept),
            str(row.unreached), str(row.partial)])
    widths = [max(len(c[i]) for c in [COLUMNS] + cells) for i in range(len(COLUMNS))]
    def line(values):
        return "| " + " | ".join(v.ljust(w) if i == 0 else v.rjust(w) for i, (v, w) in enumerate(zip(values, widths))) + " |"
    lines.append(line(COLUMNS))
    lines.append("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    lines.extend(line(c) for c in cells)
    return "\n".join(lines)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", default=os.environ.get("LARKSPOOL_CLI"), help="larkspool-cli (default: $LARKSPOOL_CLI)")
    parser.add_argument("--shim", default=os.environ.get("FSFAULT_LIBRARY"), help="the built fsfault library")
    parser.add_argument("--max-points", type=int, default=int(os.environ.get("FSFAULT_MAX_POINTS", "24")),
                        help="points tested per command; a command with more is sampled: the first and last "
                             "point of each kind of call and the rest evenly (default 24, "
                             "or $FSFAULT_MAX_POINTS; 0 tests every point)")
    parser.add_argument("--jobs", type=int, default=2, help="runs at the same time (default 2)")
    parser.add_argument("--only", action="append", default=[], help="sweep only this command (repeatable)")
    parser.add_argument("--ignore", action="append", default=[],
                        help="regular expression of relative paths (XMLF/..., mods/...) left out of the "
                             "comparison; only for files the program documents as transient")
    parser.add_argument("--sticky", action="store_true",
                        help="after the ENOSPC point every later write, create and mkdir fails too")
    parser.add_argument("--details", type=int, default=6, help="violations printed per command (default 6)")
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder")
    parser.add_argument("--no-company", action="store_true",
                        help="leave out the checks with other processes (a held writer beside a second writer "
                             "and a reader, a recovery killed at each point)")
    args = parser.parse_args()

    if not args.cli or not Path(args.cli).is_file():
        print("sweep: larkspool-cli not found (--cli or LARKSPOOL_CLI)", file=sys.stderr)
        return 2
    if not args.shim or not Path(args.shim).is_file():
        print("sweep: the fsfault library was not found (--shim or FSFAULT_LIBRARY)", file=sys.stderr)
        return 2
    if args.max_points < 0:
        print("sweep: --max-points must not be negative", file=sys.stderr)
        return 2
    scenarios = [s for s in SCENARIOS if not args.only or s[0] in args.only]
    unknown = set(args.only) - {s[0] for s in SCENARIOS}
    if unknown:
        print(f"sweep: unknown command(s) {', '.join(sorted(unknown))}", file=sys.stderr)
        return 2

    fixtures = os.environ.get("LARKSPOOL_FIXTURES") or str(Path(__file__).resolve().parent.parent / "fixtures")
    export = Path(fixtures) / "game-export"
    if not (export / "ORG").is_dir():
        print(f"sweep: the game export fixture {export} is missing", file=sys.stderr)
        return 2

    work = Path(tempfile.mkdtemp(prefix="larkspool-faults-")).resolve()
    runner = Runner(Path(args.cli).resolve(), Path(args.shim).resolve(), timeout=120)
    sweep = Sweep(runner, work, args.max_points, args.jobs, [re.compile(p) for p in args.ignore], export)
    sweep.sticky = args.sticky
    if args.ignore:
        print("left out of the comparison: " + ", ".join(args.ignore))
    rows: list[Row] = []
    company_rows: list[CompanyRow] = []
    started = time.monotonic()
    try:
        sweep.prepare()
        for name, template, arguments in scenarios:
            began = time.monotonic()
            row = sweep.sweep_command(name, template, arguments)
            rows.append(row)
            sampled = "all" if row.tested == row.points else f"{row.tested} sampled evenly"
            print(f"{name}: {row.points} points, {sampled}, {len(row.violations)} violation(s), "
                  f"{time.monotonic() - began:.1f} s", flush=True)
        if not args.no_company and not args.only:
            company = Company(sweep)
            checks = [
                lambda: company.held_writer("write-mods", "fleet", ["write-mods"], 6),
                lambda: company.held_writer("add", "fleet", ["add", "Schoner"], 4),
                lambda: company.interrupted_recovery("write-mods", "fleet", ["write-mods"], 2, args.max_points),
                lambda: company.interrupted_recovery("reset", "fleet", ["reset", "--yes"], 2, args.max_points),
            ]
            for check in checks:
                began = time.monotonic()
                result = check()
                company_rows.append(result)
                print(f"{result.check}: {result.runs} runs, {len(result.violations)} violation(s), "
                      f"{time.monotonic() - began:.1f} s", flush=True)
    except SweepError as error:
        print(f"sweep: {error}", file=sys.stderr)
        return 2
    finally:
        if args.keep:
            print(f"scratch folder kept: {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)

    print()
    print(table(rows))
    print()
    print("""
points   file-system mutation points of the unfaulted command; tested: points hit by each of
         kill, ENOSPC and EIO (a sample when there are more than --max-points)
old/new  kills after which the next command found the whole old / the whole new state
mixed    runs that ended with files of both states, or a version of a file that is neither
leftover runs that ended with files or folders belonging to neither state (all else intact)
destroyed  files cut off, emptied or lost, summed over all runs
false ok exit code 0 without the whole new state
failed+changed  exit code not 0 without the whole old state
bad msg  a failure with no message or "Unknown error" / "Unbekannter Fehler" as its cause
next failed  the read-only command after the fault failed on an old or new state
crash    ended by a signal other than the injected kill, or hung
staging  "-" staging folders that outlived the next write command
unreached  runs in which the chosen point never came (the point count varies)
partial  full resets that failed (exit code 1) saying a folder was taken out of the mods folder
         but not deleted completely: the new state, with the rest in the staging folder""")
    for row in rows:
        if row.transient:
            listed = ", ".join(f"{path} ({times}x)" for path, times in sorted(row.transient.items()))
            print(f"{row.command}: new files beside XMLF and mods after faulted runs (not compared): {listed}")
    for result in company_rows:
        for line in result.violations[:args.details]:
            print(line)
        if len(result.violations) > args.details:
            print(f"  {result.check}: ... {len(result.violations) - args.details} more")
    violations = [v for row in rows for v in row.violations] + [v for r in company_rows for v in r.violations]
    if violations:
        print(f"\n{len(violations)} violation(s); the first per command:")
        for row in rows:
            for violation in row.violations[:args.details]:
                print(violation)
            if len(row.violations) > args.details:
                print(f"  {row.command}: ... {len(row.violations) - args.details} more")
    print(f"\n{sum(r.tested for r in rows) * 3} faulted runs in {time.monotonic() - started:.0f} s")
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main())
