#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Presets, the mods' status and undo/redo on the command line: a setup saved,
# the program reset and the setup loaded again byte for byte; a bad preset
# refused with nothing changed; the status through its states; a scripted
# session taken back and made again.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/sandbox.sh"
presets="$fixtures/../../docs/presets"

prg="$work/prg"
mkdir -p "$prg/XMLF"
cp "$datapack"/* "$prg/XMLF/"
game="$work/Anno 1800"
mods="$game/mods"
mkdir -p "$game/Bin/Win64" "$mods"
touch "$game/Bin/Win64/Anno1800.exe"
run() { "$cli" --program-dir "$prg" --game-dir "$game" "$@" >"$work/out" 2>"$work/err"; }
files() { cat "$prg/XMLF/Ships.xml" "$prg/XMLF/StartShips.xml" "$prg/XMLF/Properties.xml" | sha256sum; }
state() { run status --json; python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["state"])' "$work/out"; }

# ---- the status before anything is written, and with folders of unknown origin
[[ $(state) == none ]] || fail "fresh status is '$(cat "$work/out")'"
run status; [[ $(cat "$work/out") == "Es wurde noch keine Modifikation erzeugt." ]] || fail "status text '$(cat "$work/out")'"
# a player's own folder with the tag is not a mod of ours
mkdir -p "$mods/[StartShips] Alt"
[[ $(state) == none ]] || fail "a player's folder changed the status: '$(cat "$work/out")'"
# one that CurrFiles.xml names (an older working folder's run) has no record
cp "$prg/XMLF/CurrFiles.xml" "$work/CurrFiles.xml"
printf '<?xml version="1.0" encoding="utf-8"?>\r\n<Files>\r\n<File>%s</File>\r\n</Files>\r\n' "$mods/[StartShips] Alt" >"$prg/XMLF/CurrFiles.xml"
[[ $(state) == unknown ]] || fail "folders without a record: '$(cat "$work/out")'"
cp "$work/CurrFiles.xml" "$prg/XMLF/CurrFiles.xml"
rmdir "$mods/[StartShips] Alt"
"$cli" --program-dir "$prg" --game-dir "$work/nogame" status >/dev/null 2>&1
expect_code 3 $? "status without a game"

# ---- a scripted session, recorded as it goes
start=$(files)
declare -a after
steps=(
    "add Frachtschiff" "add Flaggschiff" "load 1 Holz" "load 1 Kohle" "load 2 Fische" "unload 1 1"
    "set-type Frachtschiff --capacity 200 --speed 7" "set-type Flaggschiff --expedition on"
    "reset-type Frachtschiff --speed" "conditions --money-expert 40000" "reset-conditions --warehouse"
    "remove 2"
)
for i in "${!steps[@]}"; do
    # shellcheck disable=SC2086
    run ${steps[$i]}; expect_code 0 $? "${steps[$i]}"
    after[$i]=$(files)
done
run import "$presets/handelsstart.larkspool" --yes; expect_code 0 $? "import"
imported=$(files)
n=${#steps[@]}

# back through every state to the start, and forward again
run undo; expect_code 0 $? "undo import"
grep -q "Rückgängig gemacht: Flotte »handelsstart.larkspool« geladen" "$work/out" || fail "undo said '$(cat "$work/out")'"
[[ $(files) == "${after[$((n - 1))]}" ]] || fail "undoing the import did not restore the files"
for ((i = n - 1; i >= 0; i--)); do
    run undo; expect_code 0 $? "undo step $i"
    expected=$start; ((i > 0)) && expected=${after[$((i - 1))]}
    [[ $(files) == "$expected" ]] || fail "after undoing '${steps[$i]}' the files differ"
done
run undo; expect_code 1 $? "undo with nothing left"
grep -q "keinen Schritt" "$work/err" || fail "nothing to undo said '$(cat "$work/err")'"
for ((i = 0; i < n; i++)); do
    run redo; expect_code 0 $? "redo step $i"
    [[ $(files) == "${after[$i]}" ]] || fail "after redoing '${steps[$i]}' the files differ"
done
run redo; expect_code 0 $? "redo import"
[[ $(files) == "$imported" ]] || fail "redoing the import did not end in the imported files"
run redo; expect_code 1 $? "redo with nothing left"

# ---- a preset saved, everything reset, the preset loaded: the same files
run undo; run undo; run undo   # back into the hand-made setup
setup=$(files)

# ---- restore: refused without a terminal, declined at one, else one step of the history
delivered=$(cat "$datapack/Ships.xml" "$datapack/StartShips.xml" "$datapack/Properties.xml" | sha256sum)
echo j | "$cli" --program-dir "$prg" restore >"$work/out" 2>"$work/err"; expect_code 1 $? "restore without a terminal"
grep -q -- "--yes" "$work/err" || fail "restore without a terminal said '$(cat "$work/err")'"
[[ $(files) == "$setup" ]] || fail "a refused restore changed the files"
if ((under_wine)); then
    echo "NOT UNDER WINE: answering at a terminal (script's pseudo-terminal is no Windows console)"
elif command -v script >/dev/null; then
    echo n | script -qec "'$cli' --program-dir '$prg' restore" /dev/null >"$work/out" 2>&1
    grep -q "StartShips.xml" "$work/out" || fail "the restore question did not name the files: '$(cat "$work/out")'"
    [[ $(files) == "$setup" ]] || fail "a declined restore changed the files"
else
    fail "script (util-linux) is needed to answer at a terminal"
fi
run restore --yes; expect_code 0 $? "restore --yes"
grep -q "ersetzt: .*Ships.xml.*StartShips.xml" "$work/out" || fail "restore said '$(cat "$work/out")'"
[[ $(files) == "$delivered" ]] || fail "restore did not bring back the delivered files"
run undo; expect_code 0 $? "undo the restore"
grep -q "Rückgängig gemacht: Arbeitsdateien auf den Auslieferungszustand zurückgesetzt" "$work/out" \
    || fail "undoing the restore said '$(cat "$work/out")'"
[[ $(files) == "$setup" ]] || fail "undoing the restore did not bring back the setup"
run redo; expect_code 0 $? "redo the restore"
[[ $(files) == "$delivered" ]] || fail "redoing the restore did not restore again"
run undo; run undo; expect_code 0 $? "undo the step before the restore"
[[ $(files) == "${after[$((n - 4))]}" ]] || fail "the step before the restore did not go back to its own state"
run redo; run redo; expect_code 0 $? "redo up to the restore"
[[ $(files) == "$delivered" ]] || fail "redo through the history did not end in the restored files"
run undo; [[ $(files) == "$setup" ]] || fail "back before the restore"
run export "$work/setup.larkspool"; expect_code 0 $? "export"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["format"] == "larkspool-preset" and d["version"] == 1, d' \
    "$work/setup.larkspool" || fail "export is not a preset"
run reset --yes; expect_code 0 $? "reset"
run undo; expect_code 1 $? "undo after the full reset"
echo n | "$cli" --program-dir "$prg" import "$work/setup.larkspool" >/dev/null 2>&1
expect_code 1 $? "declined import"
[[ $(files) != "$setup" ]] || fail "the declined import changed the files"
echo j | "$cli" --program-dir "$prg" import "$work/setup.larkspool" >"$work/out" 2>"$work/err"
expect_code 0 $? "confirmed import"
[[ $(files) == "$setup" ]] || fail "export, reset, import did not give the same files"

# ---- a bad preset: refused, the place named, nothing changed
sed 's/"version": 1,/"version": 7,/' "$work/setup.larkspool" >"$work/newer.larkspool"
run import "$work/newer.larkspool" --yes; expect_code 1 $? "newer format"
grep -q "Formatversion 7" "$work/err" || fail "newer format said '$(cat "$work/err")'"
python3 - "$work/setup.larkspool" "$work/bad.larkspool" <<'PY'
import json, sys
preset = json.load(open(sys.argv[1]))
preset["fleet"][0]["cargo"][1] = {"good": "424242"}
json.dump(preset, open(sys.argv[2], "w"))
PY
run import "$work/bad.larkspool" --yes; expect_code 1 $? "unknown good"
grep -q "Flotte, Schiff 1, Ladeplatz 2: die Ware »424242« gibt es nicht" "$work/err" || fail "unknown good said '$(cat "$work/err")'"
[[ $(files) == "$setup" ]] || fail "a refused preset changed the files"

# ---- the status through a run, an edit, undo, a hand-made change, the reset
run write-mods; expect_code 0 $? "write-mods"
[[ $(state) == current ]] || fail "after the run: '$(cat "$work/out")'"
[[ ! -d "$prg/XMLF/History" ]] || fail "the run kept the history"
run load 1 Segel; expect_code 0 $? "load after the run"
[[ $(state) == out-of-date ]] || fail "after an edit: '$(cat "$work/out")'"
python3 -c 'import json,sys; assert json.load(open(sys.argv[1]))["changed"] == ["fleet"]' "$work/out" || fail "changed parts"
run undo; [[ $(state) == current ]] || fail "after undo: '$(cat "$work/out")'"
rm -r "$mods/[StartShips] Values"
[[ $(state) == changed ]] || fail "after removing a folder: '$(cat "$work/out")'"
grep -q '"\[StartShips\] Values"' "$work/out" || fail "the missing folder is not named"
run reset --yes
[[ $(state) == none ]] || fail "after the reset: '$(cat "$work/out")'"

if ((failures == 0)); then echo "presets and history scenario passed"; fi
exit $((failures > 0))
