#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# write-mods --dry-run: says which folders a run would write, keep or remove
# and which files change, touching nothing; the run that follows does
# exactly that. status --json carries the same plan.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/sandbox.sh"

prg="$work/prg"
game="$work/Anno 1800"
mods="$game/mods"
mkdir -p "$game/Bin/Win64" "$mods/[StartShips] Mine"
touch "$game/Bin/Win64/Anno1800.exe"
echo "my notes" >"$mods/[StartShips] Mine/notes.txt"
cli() { "$cli" --program-dir "$prg" --game-dir "$game" "$@"; }
quiet() { cli "$@" >"$work/out" 2>"$work/err"; expect_code 0 $? "$*"; }

quiet add Frachtschiff
quiet add Klipper
quiet load 1 Holz
quiet write-mods
# what changes since: Klipper leaves the fleet, the cargo and a start value change
quiet remove 2
quiet load 1 Bretter
quiet conditions --warehouse 300

# every file and folder below the game and the working folder: path, size, time, mode, contents
snapshot() {
    (cd "$work" && find "Anno 1800" prg -printf '%p %s %T@ %m\n' | sort
     find "Anno 1800" prg -type f -print0 | sort -z | xargs -0 sha256sum) >"$1"
}
snapshot "$work/before"
cli write-mods --dry-run >"$work/text" 2>"$work/err"; expect_code 0 $? "write-mods --dry-run"
cli write-mods --dry-run --json >"$work/plan.json" 2>"$work/err"; expect_code 0 $? "write-mods --dry-run --json"
snapshot "$work/after"
diff "$work/before" "$work/after" >"$work/diff" || fail "--dry-run touched the tree: $(head -5 "$work/diff")"

for line in "schreiben: [StartShips] Values" "unverändert: [StartShips] Frachtschiff" \
            "entfernen: [StartShips] Klipper" "»[StartShips] Mine«: nicht von Larkspool geschrieben, nicht entfernt" \
            "  entfernt: [StartShips] Klipper/modinfo.json" "  geändert: XMLF/CurrFiles.xml"; do
    grep -qxF -- "$line" "$work/text" || fail "--dry-run does not say '$line': $(cat "$work/text")"
done
grep -q "Frachtschiff/" "$work/text" && fail "--dry-run lists files of the folder it keeps"

# the run itself, then: what changed is what the plan said, nothing else
(cd "$work" && find "Anno 1800" prg -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/sums-before"
quiet write-mods
(cd "$work" && find "Anno 1800" prg -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/sums-after"
cli status --json >"$work/status.json" 2>"$work/err"; expect_code 0 $? "status --json"

python3 - "$work" <<'PY' || fail "the plan and the run differ"
import json, sys
work = sys.argv[1]
plan = json.load(open(f"{work}/plan.json", encoding="utf-8"))
assert plan["version"] == 1, plan
assert plan["written"] == ["[StartShips] Values"], plan["written"]
assert plan["kept"] == ["[StartShips] Frachtschiff"], plan["kept"]
assert plan["removed"] == ["[StartShips] Klipper"], plan["removed"]
assert plan["leftAlone"] == ["[StartShips] Mine"], plan["leftAlone"]

def sums(name):
    result = {}
    for line in open(f"{work}/{name}", encoding="utf-8"):
        digest, path = line.rstrip("\n").split("  ", 1)
        if path.startswith("Anno 1800/mods/"):
            result[path[len("Anno 1800/mods/"):]] = digest
        elif path.startswith("prg/XMLF/") and "/History/" not in path:
            result["XMLF/" + path[len("prg/XMLF/"):]] = digest
    return result
before, after = sums("sums-before"), sums("sums-after")
really = {}
for path in set(before) | set(after):
    if path not in before:
        really[path] = "added"
    elif path not in after:
        really[path] = "removed"
    elif before[path] != after[path]:
        really[path] = "changed"
planned = {entry["path"]: entry["change"] for entry in plan["files"]}
assert planned == really, (sorted(planned.items()), sorted(really.items()))

status = json.load(open(f"{work}/status.json", encoding="utf-8"))
assert status["planProblem"] is None, status
assert status["plan"]["written"] == [] and status["plan"]["removed"] == [], status["plan"]
assert sorted(status["plan"]["kept"]) == ["[StartShips] Frachtschiff", "[StartShips] Values"], status["plan"]
# right after the run there is nothing to do: not even the run's record would be written
assert status["plan"]["files"] == [] and status["plan"]["unchanged"] is True, status["plan"]
assert plan["unchanged"] is False, plan
PY

exit $((failures > 0))
