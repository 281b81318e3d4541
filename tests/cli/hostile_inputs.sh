#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Hostile working files and exports: nesting far beyond any real file is
# refused with a message and changes nothing; so are names and files beyond
# the size limits, and a name within them is listed whole.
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

# names: one of the longest allowed (1000 characters) is listed whole; a
# longer one is refused naming the file, the element and the limit, and a
# file beyond the size limit is refused before it is read; nothing changes
setname() { # FILE OLD NEW_LENGTH: the first <Local>OLD</Local> gets a name NEW_LENGTH characters long
    python3 - "$@" <<'PYEOF'
import sys
path, old, length = sys.argv[1], sys.argv[2], int(sys.argv[3])
text = open(path, encoding="utf-8-sig").read()
start = text.index("<Local>" + old + "</Local>") + len("<Local>")
name = ("Holz" * (length // 4 + 1))[:length]
open(path, "w", encoding="utf-8").write(text[:start] + name + text[start + len(old):])
PYEOF
}
fresh
setname "$work/prg/XMLF/Products.xml" Getreide 1000
run goods --json; expect_code 0 $? "goods with a name of 1000 characters"
python3 -c 'import json,sys; g=json.load(open(sys.argv[1])); assert any(len(x["name"])==1000 for x in g)' "$work/out" \
    || fail "goods --json lacks the whole name of 1000 characters"
fresh
setname "$work/prg/XMLF/Products.xml" Getreide 10000000
snapshot >"$work/before"
run goods; expect_code 1 $? "goods with a 10 MB name"
grep -q "Products.xml« enthält im Element »Local« einen Namen mit 10000000 Zeichen; ein Name darf höchstens 1000 Zeichen" \
    "$work/err" || fail "goods with a 10 MB name said '$(head -c 300 "$work/err")'"
snapshot | diff -q - "$work/before" >/dev/null || fail "goods with a 10 MB name changed files"
fleet_name=$(grep -o '<Local>[^<]*</Local>' "$work/prg/XMLF/StartShips.xml" | head -1 | sed 's/<[^>]*>//g')
for length in 1001 100000000; do
    fresh
    setname "$work/prg/XMLF/StartShips.xml" "$fleet_name" "$length"
    snapshot >"$work/before"
    "$cli" --program-dir "$work/prg" --game-dir "$game" write-mods >"$work/out" 2>"$work/err"
    expect_code 1 $? "write-mods with a ship name of $length characters"
    if ((length > 16 * 1024 * 1024)); then
        grep -q "StartShips.xml« ist [0-9]* MiB groß; eine Arbeitsdatei darf höchstens 16 MiB groß sein" "$work/err" \
            || fail "write-mods with a $length-character name said '$(head -c 300 "$work/err")'"
    else
        grep -q "StartShips.xml« enthält im Element »Local« einen Namen mit $length Zeichen" "$work/err" \
            || fail "write-mods with a $length-character name said '$(head -c 300 "$work/err")'"
    fi
    snapshot | diff -q - "$work/before" >/dev/null || fail "write-mods with a $length-character name changed files"
    [[ -z $(ls -A "$game/mods") ]] || fail "write-mods with a $length-character name wrote into the mods folder"
    run add Schoner; expect_code 1 $? "add beside a ship name of $length characters"
    snapshot | diff -q - "$work/before" >/dev/null || fail "add beside a $length-character name changed files"
done

# a preset beyond the size limit is refused before it is read
fresh
head -c 2000000 /dev/zero | tr '\0' ' ' >"$work/big.larkspool"
snapshot >"$work/before"
run import "$work/big.larkspool" --yes; expect_code 1 $? "import of a 2 MB preset"
grep -q "höchstens 1024 KiB" "$work/err" || fail "import of a 2 MB preset said '$(head -c 300 "$work/err")'"
snapshot | diff -q - "$work/before" >/dev/null || fail "import of a 2 MB preset changed files"

exit $((failures > 0))
