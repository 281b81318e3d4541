#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Hostile working files and exports: nesting far beyond any real file is
# refused with a message and changes nothing; a huge product name is listed
# whole without blowing up the table.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/sandbox.sh"

# nest FILE LINKS: puts a chain of LINKS nested <D> elements after the first
# "<Exp>false</Exp>" (Ships.xml), "<Assets>" (an export) or "<ShipLoad>".
nest() {
    python3 - "$1" "$2" <<'PYEOF'
import sys
path, links = sys.argv[1], int(sys.argv[2])
text = open(path, encoding="utf-8-sig").read()
for marker in ("<Exp>false</Exp>", "<Assets>", "<ShipLoad>"):
    at = text.find(marker)
    if at >= 0:
        at += len(marker)
        break
else:
    sys.exit("no place for the chain in " + path)
open(path, "w", encoding="utf-8").write(text[:at] + "<D>" * links + "</D>" * links + text[at:])
PYEOF
}

fresh() { # a program folder with the delivered working files and the example fleet
    rm -rf "$work/prg"
    mkdir -p "$work/prg/XMLF"
    cp "$datapack"/* "$work/prg/XMLF/"
    cp "$fixtures/modoutput/StartShips.xml" "$work/prg/XMLF/StartShips.xml"
}
# The lock file that every command takes is no change of the files.
snapshot() { (cd "$work/prg" && find . -type f ! -name larkspool.lock -print0 | sort -z | xargs -0 md5sum); }
run() { "$cli" --program-dir "$work/prg" "$@" >"$work/out" 2>"$work/err"; }
expect_refused() { # what: exit code 1, the German message naming the file, nothing changed
    local code=$1 what=$2 file=$3
    expect_code 1 "$code" "$what"
    grep -q "»[^«]*$file« ist zu tief verschachtelt" "$work/err" || fail "$what said '$(head -c 300 "$work/err")'"
    grep -q "256 Ebenen" "$work/err" || fail "$what does not name the limit"
    snapshot | diff -q - "$work/before" >/dev/null || fail "$what changed files"
}

game="$work/Anno 1800"
mkdir -p "$game/Bin/Win64" "$game/mods"
touch "$game/Bin/Win64/Anno1800.exe"

# set-type and write-mods over a Ships.xml nested 20,000 and 100,000 levels deep
for links in 20000 100000; do
    fresh
    nest "$work/prg/XMLF/Ships.xml" "$links"
    snapshot >"$work/before"
    run set-type Flaggschiff --speed 9; expect_refused $? "set-type, $links levels" Ships.xml
    "$cli" --program-dir "$work/prg" --game-dir "$game" write-mods >"$work/out" 2>"$work/err"
    expect_refused $? "write-mods, $links levels" Ships.xml
    [[ -z $(ls -A "$game/mods") ]] || fail "write-mods with $links levels wrote into the mods folder"
done

# a fleet file nested too deep
fresh
nest "$work/prg/XMLF/StartShips.xml" 100000
snapshot >"$work/before"
run fleet; expect_refused $? "fleet, 100000 levels" StartShips.xml

# nesting within the limit is kept, and the formatted file stays small
fresh
nest "$work/prg/XMLF/Ships.xml" 200
run set-type Flaggschiff --speed 9; expect_code 0 $? "set-type, 200 levels"
size=$(stat -c %s "$work/prg/XMLF/Ships.xml")
(( size < 200000 )) || fail "Ships.xml with 200 levels grew to $size bytes"
[[ $(grep -c "<D[>/]" "$work/prg/XMLF/Ships.xml") == 200 ]] || fail "the nested elements were not kept"
run ships --json; expect_code 0 $? "ships after the edit"
grep -q '"speed": 9' "$work/out" || fail "the speed was not stored"

# prepare-data over an export whose Assets.xml nests 100,000 levels deep
fresh
cp -r "$fixtures/game-export/ORG" "$fixtures/game-export/TMP" "$work/prg/"
nest "$work/prg/ORG/Assets.xml" 100000
snapshot >"$work/before"
run prepare-data; code=$?
expect_code 1 $code "prepare-data, 100000 levels"
grep -q "Assets.xml« ist zu tief verschachtelt" "$work/err" || fail "prepare-data said '$(head -c 300 "$work/err")'"
[[ -z $(cd "$work/prg" && snapshot | diff - "$work/before" | grep '^[<>].*XMLF') ]] || fail "prepare-data changed XMLF"

# goods with a product name of 10 MB: listed whole; the other rows as without it
fresh
run goods; expect_code 0 $? "goods"
mv "$work/out" "$work/goods-plain"
python3 - "$work/prg/XMLF/Products.xml" <<'PYEOF'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8-sig").read()
start = text.index("<Local>Getreide</Local>") + len("<Local>")
open(path, "w", encoding="utf-8").write(text[:start] + "Holz" * 2500000 + text[start + len("Getreide"):])
PYEOF
run goods; expect_code 0 $? "goods with a 10 MB name"
[[ $(wc -l <"$work/out") == $(wc -l <"$work/goods-plain") ]] || fail "goods printed another number of lines"
python3 - "$work/out" "$work/goods-plain" <<'PYEOF' || fail "goods table with a 10 MB name"
import sys
big = open(sys.argv[1], encoding="utf-8").read().splitlines()
plain = open(sys.argv[2], encoding="utf-8").read().splitlines()
changed = [i for i, (a, b) in enumerate(zip(big, plain)) if a != b]
assert len(changed) == 1, changed[:5]
line = big[changed[0]]
assert "Holz" * 2500000 in line, len(line)
assert len(line) < 10000000 + 100, len(line)
PYEOF
run goods --json; expect_code 0 $? "goods --json with a 10 MB name"
python3 -c 'import json,sys; g=json.load(open(sys.argv[1])); assert any(x["name"]=="Holz"*2500000 for x in g)' "$work/out" \
    || fail "goods --json lacks the whole name"

exit $((failures > 0))
