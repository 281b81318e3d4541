#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every command first finishes a change of the working folder that a crash
# interrupted (journal present) or clears what an unfinished write left
# (no journal), before it reads anything.
set -u
source "$(dirname "$0")/lib/sandbox.sh"

prg="$work/prg"
xmlf="$prg/XMLF"
mkdir -p "$prg"
cp -r "$datapack" "$xmlf"
cli() { "$cli" --program-dir "$prg" "$@"; }

cli add Frachtschiff >/dev/null 2>"$work/err"; expect_code 0 $? "add"
cp "$xmlf/StartShips.xml" "$work/one-ship.xml"
cli add Klipper >/dev/null 2>"$work/err"; expect_code 0 $? "second add"
cp "$xmlf/StartShips.xml" "$work/two-ships.xml"
cp "$xmlf/Ships.xml" "$work/ships-before.xml"

# A crash after the commit point of a type change: Ships.xml already
# replaced, the fleet's sidecar still waiting. Any command finishes it.
cp "$work/one-ship.xml" "$xmlf/StartShips.xml"
cp "$work/two-ships.xml" "$xmlf/StartShips.xml.larkspool-new"
sed 's/Klipper/Klipper (geändert)/' "$work/ships-before.xml" >"$xmlf/Ships.xml"
cat >"$xmlf/larkspool.journal" <<'EOF'
{"journal": "larkspool-journal", "steps": [
  {"do": "replace", "from": "Ships.xml.larkspool-new", "to": "Ships.xml"},
  {"do": "replace", "from": "StartShips.xml.larkspool-new", "to": "StartShips.xml"}],
 "afterwards": []}
EOF
cli version >/dev/null 2>"$work/err"; expect_code 0 $? "version after a crash"
cmp -s "$xmlf/StartShips.xml" "$work/two-ships.xml" || fail "the interrupted change was not finished"
grep -q 'Klipper (geändert)' "$xmlf/Ships.xml" || fail "Ships.xml lost its replaced content"
[[ ! -e "$xmlf/larkspool.journal" ]] || fail "journal left behind"
[[ -z "$(ls "$xmlf" | grep larkspool)" ]] || fail "leftovers: $(ls "$xmlf" | grep larkspool)"
cp "$work/ships-before.xml" "$xmlf/Ships.xml"

# A crash before the commit point: sidecar and temporary file without journal.
# They go; the files stay as they were.
printf 'half' >"$xmlf/StartShips.xml.larkspool-new"
printf 'half' >"$xmlf/Properties.xml.larkspool-tmp-abc123"
count="$(cli fleet --json 2>"$work/err" | python3 -c 'import json,sys; print(len(json.load(sys.stdin)))')"
expect_code 0 "${PIPESTATUS[0]}" "fleet after leftovers"
[[ "$count" == 2 ]] || fail "fleet shows $count ships, expected 2"
[[ -z "$(ls "$xmlf" | grep larkspool)" ]] || fail "leftovers: $(ls "$xmlf" | grep larkspool)"

# A journal that cannot be read stops every command with a message naming it,
# and changes nothing.
printf 'not a journal' >"$xmlf/larkspool.journal"
cp "$xmlf/StartShips.xml" "$work/before.xml"
cli add Schoner >"$work/out" 2>"$work/err"; expect_code 1 $? "add with a damaged journal"
grep -q 'larkspool.journal' "$work/err" || fail "message does not name the journal: $(cat "$work/err")"
grep -q 'beschädigt' "$work/err" || fail "message does not say why: $(cat "$work/err")"
cmp -s "$xmlf/StartShips.xml" "$work/before.xml" || fail "StartShips.xml changed"
rm "$xmlf/larkspool.journal"

# Several set-type options are one change: all stored, or (one out of range) none.
cli set-type Frachtschiff --slots 2 --capacity 300 --speed 20 >/dev/null 2>"$work/err"; expect_code 0 $? "set-type"
cp "$xmlf/Ships.xml" "$work/ships-set.xml"
cp "$xmlf/StartShips.xml" "$work/fleet-set.xml"
cli set-type Frachtschiff --slots 3 --capacity 100 --speed 101 >/dev/null 2>"$work/err"; expect_code 2 $? "set-type out of range"
cmp -s "$xmlf/Ships.xml" "$work/ships-set.xml" || fail "a refused set-type changed Ships.xml"
cmp -s "$xmlf/StartShips.xml" "$work/fleet-set.xml" || fail "a refused set-type changed StartShips.xml"

# A refused load of a full ship changes nothing.
cli set-type Frachtschiff --slots 1 >/dev/null 2>"$work/err"; expect_code 0 $? "set-type --slots 1"
cli load 1 Holz >/dev/null 2>"$work/err"; expect_code 0 $? "load into the free slot"
cp "$xmlf/StartShips.xml" "$work/full.xml"
cli load 1 Kohle >/dev/null 2>"$work/err"; expect_code 1 $? "load into a full ship"
grep -q 'voll' "$work/err" || fail "full ship: $(cat "$work/err")"
cmp -s "$xmlf/StartShips.xml" "$work/full.xml" || fail "a refused load changed StartShips.xml"

exit $((failures > 0))
