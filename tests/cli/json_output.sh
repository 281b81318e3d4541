#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every --json output against its documented form in docs/cli.md: each
# command whose help offers --json has a section there, and what it prints
# has exactly the section's fields, with their types.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/sandbox.sh"

doc="$fixtures/../../docs/cli.md"
prg="$work/prg"
game="$work/Anno 1800"
mkdir -p "$game/Bin/Win64" "$work/json"
touch "$game/Bin/Win64/Anno1800.exe"
printf '<a><b>1</b></a>' >"$work/plain.xml"

# key (the section's command) | command line
steps=(
    "ships|ships"
    "goods|goods"
    "add|add Frachtschiff"
    "load|load 1 Holz"
    "fleet|fleet"
    "unload|unload 1 1"
    "set-type|set-type Frachtschiff --speed 9"
    "reset-type|reset-type Frachtschiff"
    "conditions|conditions --warehouse 300"
    "reset-conditions|reset-conditions"
    "export|export $work/setup.larkspool"
    "import|import $work/setup.larkspool --yes"
    "undo|undo"
    "redo|redo"
    "remove|remove 1"
    "-|add Klipper"
    "config|config"
    "locate-game|locate-game"
    "write-mods --dry-run|write-mods --dry-run"
    "write-mods|write-mods"
    "status|status"
    "reset|reset --yes"
    "init|init"
    "version|version"
    "format|format $work/plain.xml"
)
# prepare-data on a program folder of its own, over the fixture export
mkdir -p "$work/dev/XMLF"
cp -r "$fixtures/game-export/ORG" "$fixtures/game-export/TMP" "$work/dev/"
"$cli" --program-dir "$work/dev" prepare-data --json >"$work/json/prepare-data.json" 2>"$work/err"
expect_code 0 $? "prepare-data --json"
grep -q "CreateProductList" "$work/err" || fail "prepare-data --json did not log its steps on stderr"
for step in "${steps[@]}"; do
    IFS='|' read -r key command <<<"$step"
    read -ra words <<<"$command"
    "$cli" --program-dir "$prg" --game-dir "$game" "${words[@]}" --json >"$work/out" 2>"$work/err"
    expect_code 0 $? "$command --json"
    [[ $key == - ]] || cp "$work/out" "$work/json/$key.json"
done

# the commands that offer --json, from their help
for verb in $("$cli" --help | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p'); do
    if "$cli" "$verb" --help | grep -q -- "--json"; then
        echo "$verb"
    fi
done >"$work/json-verbs"
(( $(wc -l <"$work/json-verbs") >= 20 )) || fail "only $(wc -l <"$work/json-verbs") commands offer --json"

python3 - "$doc" "$work/json" "$work/json-verbs" <<'PY' || fail "the JSON outputs differ from docs/cli.md"
import json, os, re, sys

doc, folder, verbs_file = sys.argv[1:]
# The first table of each "### `COMMAND --json`" section: field -> type.
sections = {}
current = None
state = None
for line in open(doc, encoding="utf-8"):
    heading = re.match(r"^### `(.+) --json`", line)
    if heading:
        current, state = heading.group(1), "before"
        sections[current] = {}
        continue
    if line.startswith("#"):
        current = None
    if current is None or state == "done":
        continue
    if line.startswith("| Field"):
        state = "in"
    elif state == "in" and not line.startswith("|"):
        state = "done"
    elif state == "in" and not line.startswith("|---"):
        cells = line.strip().strip("|").split(" | ")
        for name in re.findall(r"`([^`]+)`", cells[0]):
            sections[current][name] = cells[1].strip()

def type_ok(value, documented):
    kinds = {"string": str, "number": (int, float), "boolean": bool, "object": dict}
    for alternative in documented.split(" or "):
        alternative = alternative.strip()
        if alternative == "null" and value is None:
            return True
        if alternative.startswith("array"):
            if isinstance(value, list):
                return True
            continue
        wanted = kinds.get(alternative)
        if wanted and isinstance(value, wanted) and not (alternative == "number" and isinstance(value, bool)):
            return True
    return False

problems = []
for verb in open(verbs_file).read().split():
    if verb not in sections:
        problems.append(f"{verb} offers --json but docs/cli.md has no section for it")
for key, fields in sections.items():
    path = os.path.join(folder, key + ".json")
    if not fields:
        problems.append(f"{key}: the section has no field table")
        continue
    if not os.path.exists(path):
        problems.append(f"{key}: documented, but the scenario does not run it")
        continue
    document = json.load(open(path, encoding="utf-8"))
    objects = document if isinstance(document, list) else [document]
    if not objects:
        problems.append(f"{key}: an empty array shows nothing")
    for obj in objects:
        if set(obj) != set(fields):
            problems.append(f"{key}: fields {sorted(obj)} instead of {sorted(fields)}")
            break
        if obj["version"] != 1:
            problems.append(f"{key}: version {obj['version']}")
        for name, documented in fields.items():
            if not type_ok(obj[name], documented):
                problems.append(f"{key}: {name} is {obj[name]!r}, documented as {documented}")
print("\n".join(problems), file=sys.stderr)
sys.exit(1 if problems else 0)
PY

# a few values, beyond the form: what the commands did
python3 - "$work/json" "$(native_path "$game")" <<'PY' || fail "the JSON outputs say something else than what happened"
import json, os, sys
folder, game = sys.argv[1:]
load = lambda key: json.load(open(os.path.join(folder, key + ".json"), encoding="utf-8"))
assert load("add")["name"] == "Frachtschiff" and load("add")["fleetSize"] == 1, load("add")
assert (load("load")["slot"], load("load")["good"]) == (1, "Holz"), load("load")
assert load("set-type")["speed"] == 9 and load("reset-type")["speed"] == load("reset-type")["standardSpeed"]
warehouse = [c for c in load("conditions")["conditions"] if c["option"] == "warehouse"][0]
assert warehouse["value"] == 300 and warehouse["stored"] == "300", warehouse
plan = load("write-mods --dry-run")
assert plan["written"] == ["[StartShips] Klipper", "[StartShips] Values"], plan
written = load("write-mods")["written"]
# (the last part of a path of either system's form)
assert [w.replace("\\", "/").rsplit("/", 1)[-1] for w in written] == plan["written"], (written, plan)
status = load("status")
assert status["state"] == "current" and status["plan"]["written"] == [], status
assert sorted(status["plan"]["kept"]) == sorted(plan["written"]), status
assert load("reset")["removedFolders"] == plan["written"], load("reset")
prepared = load("prepare-data")
assert prepared["goods"] == 172 and len(prepared["shipTypes"]) == 10, prepared
assert prepared["startMoney"] == {"normal": "25000", "advanced": "50000", "expert": "75000"}, prepared
assert load("locate-game")["gameDir"] == game and load("version")["programVersion"] == "18.3.6.17"
PY

exit $((failures > 0))
