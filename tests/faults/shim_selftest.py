#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the fsfault library on a small known sequence of file-system calls, so
that the sweep's verdicts rest on points that are counted, killed and failed the
way the library says.

usage: shim_selftest.py FSFAULT_LIBRARY
"""

import errno
import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# The child: eight mutation points under `root`, one write outside it. Every
# step prints its outcome and the child carries on after a failed step.
CHILD = r"""
import os, sys
root, outside = sys.argv[1], sys.argv[2]
def step(name, call, show=True):
    try:
        result = call()
        print(f"{name} " + (f"n={result}" if show and isinstance(result, int) else "ok"), flush=True)
        return result
    except OSError as error:
        print(f"{name} errno={error.errno}", flush=True)
        return None
step("mkdir", lambda: os.mkdir(root + "/d"))
fd = step("open", lambda: os.open(root + "/d/f.tmp", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644), show=False)
fd = 999 if fd is None else fd   # a closed descriptor: EBADF
with open(outside, "w") as f:
    f.write("not counted")
data = b"0123456789"
written = step("write", lambda: os.write(fd, data))
if written is not None and written < len(data):
    step("rest", lambda: os.write(fd, data[written:]))
step("fsync", lambda: os.fsync(fd) or "ok")
step("rename", lambda: os.rename(root + "/d/f.tmp", root + "/d/f"))
step("unlink", lambda: os.unlink(root + "/d/f"))
step("rmdir", lambda: os.rmdir(root + "/d"))
step("mkdir2", lambda: os.mkdir(root + "/e"))
"""

ALL_OK = ["mkdir ok", "open ok", "write n=10", "fsync ok", "rename ok", "unlink ok", "rmdir ok", "mkdir2 ok"]
CALLS = ["mkdir", "open", "write", "fsync", "rename", "unlink", "rmdir", "mkdir"]


def replaced(lines, **changes):
    """ALL_OK with some steps' outcomes replaced (None drops the step)."""
    result = []
    for line in lines:
        name = line.split()[0]
        if name in changes:
            if changes[name] is not None:
                result.extend(changes[name] if isinstance(changes[name], list) else [changes[name]])
        else:
            result.append(line)
    return result


E = errno
# name, settings, exit code, printed lines, paths left under root, bytes of d/f.tmp (None: not checked)
CASES = [
    ("every point counted", {}, 0, ALL_OK, {"e"}, None),
    ("killed before the fsync", {"FSFAULT_KILL_AT": 4}, -signal.SIGKILL, ALL_OK[:3], {"d", "d/f.tmp"}, b"0123456789"),
    ("killed before the rename", {"FSFAULT_KILL_AT": 5}, -signal.SIGKILL, ALL_OK[:4], {"d", "d/f.tmp"}, b"0123456789"),
    ("disk full on the write: half written, the rest refused", {"FSFAULT_FAIL_AT": 3, "FSFAULT_ERRNO": "ENOSPC"}, 0,
     replaced(ALL_OK, write=["write n=5", f"rest errno={E.ENOSPC}"]), {"e"}, None),
    ("I/O error on the write: nothing written", {"FSFAULT_FAIL_AT": 3, "FSFAULT_ERRNO": "EIO"}, 0,
     replaced(ALL_OK, write=f"write errno={E.EIO}"), {"e"}, None),
    ("I/O error on the rename", {"FSFAULT_FAIL_AT": 5, "FSFAULT_ERRNO": "EIO"}, 0,
     replaced(ALL_OK, rename=f"rename errno={E.EIO}", unlink=f"unlink errno={E.ENOENT}",
              rmdir=f"rmdir errno={E.ENOTEMPTY}"), {"d", "d/f.tmp", "e"}, b"0123456789"),
    ("disk full on the first mkdir", {"FSFAULT_FAIL_AT": 1, "FSFAULT_ERRNO": "ENOSPC"}, 0,
     replaced(ALL_OK, mkdir=f"mkdir errno={E.ENOSPC}", open=f"open errno={E.ENOENT}", write=f"write errno={E.EBADF}",
              fsync=f"fsync errno={E.EBADF}", rename=f"rename errno={E.ENOENT}", unlink=f"unlink errno={E.ENOENT}",
              rmdir=f"rmdir errno={E.ENOENT}"), {"e"}, None),
    ("a full disk stays full: later mkdir fails, rename and removal work",
     {"FSFAULT_FAIL_AT": 3, "FSFAULT_ERRNO": "ENOSPC", "FSFAULT_STICKY": 1}, 0,
     replaced(ALL_OK, write=f"write errno={E.ENOSPC}", mkdir2=f"mkdir2 errno={E.ENOSPC}"), set(), None),
]


def stop_case(library):
    """Held before the rename: the file is written but not renamed while the
    process stands; after SIGCONT it carries on as without the library."""
    name = "held before the rename, then going on"
    with tempfile.TemporaryDirectory() as scratch:
        root = os.path.join(scratch, "root")
        os.mkdir(root)
        log_file = Path(scratch, "log")
        env = {k: v for k, v in os.environ.items() if not k.startswith("FSFAULT_")}
        env.update({"LD_PRELOAD": library, "FSFAULT_PATH_PREFIX": os.path.realpath(root),
                    "FSFAULT_LOG_FILE": str(log_file), "FSFAULT_STOP_AT": "5"})
        child = subprocess.Popen([sys.executable, "-c", CHILD, root, os.path.join(scratch, "outside.txt")],
                                 env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        state = None
        for _ in range(6000):
            if child.poll() is not None:
                break
            state = Path(f"/proc/{child.pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
            if state in ("T", "t"):
                break
            time.sleep(0.01)
        problems = []
        if state not in ("T", "t"):
            problems.append(f"the child did not stop (state {state}, exit code {child.returncode})")
        else:
            held = {str(p.relative_to(root)) for p in Path(root).rglob("*")}
            if held != {"d", "d/f.tmp"}:
                problems.append(f"while held: {sorted(held)}, expected ['d', 'd/f.tmp']")
            os.kill(child.pid, signal.SIGCONT)
        out, err = child.communicate(timeout=60)
        if child.returncode != 0 or out.splitlines() != ALL_OK:
            problems.append(f"after going on: exit code {child.returncode}, printed {out.splitlines()} {err[-300:]}")
        log = log_file.read_text().splitlines() if log_file.exists() else []
        marked = [line for line in log if line.endswith(" STOP")]
        if len(marked) != 1 or not marked[0].startswith("5 "):
            problems.append(f"point 5 not marked STOP in the log: {log}")
        return [f"{name}: {problem}" for problem in problems]


def main():
    library = os.path.abspath(sys.argv[1])
    failures = []
    for name, settings, code, lines, left, content in CASES:
        with tempfile.TemporaryDirectory() as scratch:
            root = os.path.join(scratch, "root")
            os.mkdir(root)
            log_file, count_file = Path(scratch, "log"), Path(scratch, "count")
            env = {k: v for k, v in os.environ.items() if not k.startswith("FSFAULT_")}
            env.update({"LD_PRELOAD": library, "FSFAULT_PATH_PREFIX": os.path.realpath(root),
                        "FSFAULT_LOG_FILE": str(log_file), "FSFAULT_COUNT_FILE": str(count_file)})
            env.update({k: str(v) for k, v in settings.items()})
            done = subprocess.run([sys.executable, "-c", CHILD, root, os.path.join(scratch, "outside.txt")],
                                  env=env, capture_output=True, text=True)
            log = log_file.read_text().splitlines() if log_file.exists() else []
            found = {str(p.relative_to(root)) for p in Path(root).rglob("*")}
            problems = []
            if done.returncode != code:
                problems.append(f"exit code {done.returncode}, expected {code} {done.stderr.strip()[-300:]}")
            if done.stdout.splitlines() != lines:
                problems.append(f"printed {done.stdout.splitlines()}, expected {lines}")
            if found != left:
                problems.append(f"left {sorted(found)}, expected {sorted(left)}")
            if content is not None and Path(root, "d/f.tmp").is_file() and Path(root, "d/f.tmp").read_bytes() != content:
                problems.append(f"d/f.tmp holds {Path(root, 'd/f.tmp').read_bytes()!r}, expected {content!r}")
            if not settings:
                calls = [line.split()[1] for line in log]
                if calls != CALLS:
                    problems.append(f"points {calls}, expected {CALLS}")
                if not count_file.exists() or count_file.read_text().strip() != str(len(CALLS)):
                    problems.append(f"count file {count_file.read_text().strip() if count_file.exists() else None!r}")
            for key, mark in (("FSFAULT_KILL_AT", "KILL"), ("FSFAULT_FAIL_AT", "FAIL")):
                if key in settings:
                    marked = [line for line in log if line.split()[0] == str(settings[key])]
                    if len(marked) != 1 or not marked[0].endswith(" " + mark):
                        problems.append(f"point {settings[key]} not marked {mark} in the log: {log}")
            failures.extend(f"{name}: {problem}" for problem in problems)

    failures.extend(stop_case(library))

    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        return 1
    print(f"fsfault: all {len(CASES) + 1} cases passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
