#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a fleet through the command line and checks `fleet --json`.
set -u

CLI="${LARKSPOOL_CLI:?LARKSPOOL_CLI must name the built larkspool-cli}"
DATAPACK="${LARKSPOOL_FIXTURES:?}/../../resources/datapack/XMLF"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cp -r "$DATAPACK" "$WORK/XMLF"
# German texts, whatever the user's language or stored setting.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8 XDG_CONFIG_HOME="$WORK/config"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cli() { "$CLI" --program-dir "$WORK" "$@"; }

# expect CODE STDERR-TEXT COMMAND...: exit code and (optionally) a text on stderr
expect() {
    local code="$1" text="$2"; shift 2
    local err rc
    err="$(cli "$@" 2>&1 >/dev/null)"; rc=$?
    [ "$rc" -eq "$code" ] || fail "$* exited $rc, expected $code ($err)"
    if [ -n "$text" ] && [[ "$err" != *"$text"* ]]; then fail "$* said '$err', expected '$text'"; fi
}

FRACHT="$(cli add Frachtschiff)" || fail "add Frachtschiff"
FLAGG="$(cli add 2000600000)" || fail "add by GUID"
KANONE="$(cli add KANONENBOOT)" || fail "add by name in other case"
[[ "$FRACHT" =~ ^[0-9A-F]{8}$ ]] || fail "add printed '$FRACHT', not an LFNR"

expect 0 "" load 1 Holz
expect 0 "" load "$FRACHT" 1010226
expect 1 "Jede Ware kann nur einmal pro Schiff zugeordnet werden!" load 1 holz
expect 0 "" load "$KANONE" Fische
expect 1 "voll" load 3 Segel
expect 1 "" load 3 Unobtainium
expect 1 "" load 9 Holz
expect 2 "" load 1
expect 0 "" remove "$FLAGG"
expect 0 "" set-type frachtschiff --capacity 200
expect 2 "von 1 bis 8" set-type frachtschiff --slots 9
expect 0 "" unload 1 1
expect 0 "" load 1 Segel
expect 2 "" unload 1 0
expect 1 "" add Galeone
for i in 1 2 3 4 5 6 7 8; do expect 0 "" add Schoner; done
expect 1 "Es können nicht mehr als 10 Schiffe zugeordnet werden!" add Schoner
expect 0 "" remove 10

json="$(cli fleet --json)" || fail "fleet --json"
FLEET_JSON="$json" python3 - "$FRACHT" "$KANONE" <<'PYEOF' || fail "fleet --json content"
import json, os, sys
fracht, kanone = sys.argv[1], sys.argv[2]
fleet = json.loads(os.environ["FLEET_JSON"])
assert len(fleet) == 9, len(fleet)
assert [e["pos"] for e in fleet] == list(range(1, 10)), [e["pos"] for e in fleet]
first, second = fleet[0], fleet[1]
assert (first["lfnr"], first["guid"], first["name"]) == (fracht, "2000600080", "Frachtschiff"), first
assert (second["lfnr"], second["guid"], second["name"]) == (kanone, "2000600010", "Kanonenboot"), second
slots = [(s["slot"], s["product"], s["good"], s["amount"]) for s in first["slots"]]
assert slots[0] == (1, "1010210", "Segel", "200"), slots[0]
assert slots[1] == (2, "1010226", "Kohle", "200"), slots[1]
assert all(s[1:] == ("0", None, "0") for s in slots[2:6]), slots
assert all(s[1:] == ("0", None, "0") for s in slots[6:]), slots
assert second["slots"][0]["good"] == "Fische" and second["slots"][0]["amount"] == "50"
assert all(len(e["slots"]) == 8 for e in fleet)
assert all(e["name"] == "Schoner" for e in fleet[2:])
assert all(s["amount"] == "" and s["product"] == "0" for s in fleet[2]["slots"])
PYEOF

# The full reset: no game folder, declined, then confirmed.
mkdir -p "$WORK/game/Bin/Win64" "$WORK/game/mods/[StartShips] Frachtschiff" "$WORK/game/mods/[startships] Fremd"
touch "$WORK/game/Bin/Win64/Anno1800.exe"
# The earlier output as CurrFiles.xml records it: the reset removes only that.
printf '\xef\xbb\xbf<?xml version="1.0" encoding="UTF-8"?>\r\n<Files>\r\n<File>%s</File>\r\n</Files>\r\n' \
    "$WORK/game/mods/[StartShips] Frachtschiff" >"$WORK/XMLF/CurrFiles.xml"
expect 3 "" --game-dir "$WORK/nogame" reset --yes
echo n | cli --game-dir "$WORK/game" reset >/dev/null 2>&1
[ $? -eq 1 ] || fail "declined reset did not exit 1"
[ -d "$WORK/game/mods/[StartShips] Frachtschiff" ] || fail "declined reset removed a folder"
cli --game-dir "$WORK/game" reset --yes >/dev/null || fail "reset --yes"
[ ! -e "$WORK/game/mods/[StartShips] Frachtschiff" ] || fail "reset kept [StartShips] Frachtschiff"
[ -d "$WORK/game/mods/[startships] Fremd" ] || fail "reset removed a folder in other letter case"
[ "$(cli fleet --json | python3 -c 'import json,sys; print(len(json.load(sys.stdin)))')" = 0 ] || fail "fleet not empty after reset"
cmp -s "$WORK/XMLF/Ships.xml" "$DATAPACK/Ships.xml" || fail "Ships.xml not restored"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "fleet scenario passed"
