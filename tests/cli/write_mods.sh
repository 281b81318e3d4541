#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# write-mods against a fake game folder: folders written, stored values used
# as the boxes show them, options, refusals, and a failed run changing nothing.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/sandbox.sh"
element() { # file element -> text
    sed -n "s:.*<$2>\(.*\)</$2>.*:\1:p" "$1"
}

prg="$work/prg"
mkdir -p "$prg/XMLF"
cp "$datapack"/* "$prg/XMLF/"
game="$work/Anno 1800"
mods="$game/mods"
mkdir -p "$game/Bin/Win64" "$mods"
touch "$game/Bin/Win64/Anno1800.exe"
write() { "$cli" --program-dir "$prg" --game-dir "$game" write-mods "$@" >"$work/out" 2>"$work/err"; }
values_asset="$mods/[StartShips] Values/data/config/export/main/asset/assets.xml"

# the delivered, empty fleet is refused
write; code=$?
expect_code 1 $code "empty fleet"
grep -q "kein Schiff" "$work/err" || fail "empty fleet said '$(cat "$work/err")'"
[[ -z $(ls -A "$mods") ]] || fail "empty fleet wrote into the mods folder"

# the example fleet with the stored values; earlier output replaced, other folders kept
cp "$fixtures/modoutput/StartShips.xml" "$prg/XMLF/StartShips.xml"
mkdir -p "$mods/[startships] x" "$mods/x [StartShips]"
echo kept >"$mods/x [StartShips]/keep.txt"
write; code=$?
expect_code 0 $code "write-mods"
printf '%s\n' "$(native_path "$mods/[StartShips] Flaggschiff")" "$(native_path "$mods/[StartShips] Klipper")" \
    "$(native_path "$mods/[StartShips] Values")" >"$work/expected"
diff "$work/expected" "$work/out" >/dev/null || fail "write-mods printed '$(cat "$work/out")'"
# a folder with the tag that no run wrote stays, and the run names it
[[ -d "$mods/[startships] x" ]] || fail "a [startships] folder the program did not write was removed"
grep -qF "»[startships] x«: nicht von Larkspool geschrieben, nicht entfernt" "$work/err" || fail "write-mods did not name »[startships] x«"
[[ $(cat "$mods/x [StartShips]/keep.txt") == kept ]] || fail "a foreign folder was touched"
# the same run again finds nothing to do: the same folders named, no file rewritten
listing() { find "$mods" "$prg/XMLF" -printf '%p %T@ %i\n' | sort; }
listing >"$work/before"
write; code=$?
expect_code 0 $code "write-mods with nothing changed"
diff "$work/expected" "$work/out" >/dev/null || fail "write-mods with nothing changed printed '$(cat "$work/out")'"
grep -q "Nichts zu tun" "$work/err" || fail "write-mods with nothing changed said '$(cat "$work/err")'"
listing | diff "$work/before" - >/dev/null || fail "write-mods with nothing changed touched files: $(listing | diff "$work/before" -)"
languages=(german english french italian polish russian spanish japanese korean chinese taiwanese)
declare -A english_name=([Flaggschiff]=Flagship [Klipper]=Clipper)
for ship in Flaggschiff Klipper; do
    for file in modinfo.json data/config/export/main/asset/assets.xml data/config/gui/texts_german.xml "data/icon/icon_$ship.png"; do
        [[ -s "$mods/[StartShips] $ship/$file" ]] || fail "missing $ship/$file"
    done
    # the type's name in each of the game's eleven text languages, and nothing else there
    texts="$mods/[StartShips] $ship/data/config/gui"
    count=$(find "$texts" -type f | wc -l)
    [[ $count == 11 ]] || fail "$ship: $count texts files instead of 11: $(ls "$texts")"
    for language in "${languages[@]}"; do
        file="$texts/texts_$language.xml"
        [[ -s "$file" ]] || { fail "missing $ship/texts_$language.xml"; continue; }
        [[ $(wc -l <"$file") == 8 ]] || fail "$ship/texts_$language.xml has $(wc -l <"$file") lines"
        [[ $(grep -c $'\r$' "$file") == 8 ]] || fail "$ship/texts_$language.xml: not every line ends with CRLF"
        if [[ $language == german ]]; then want="Spezialstart $ship"; else want="Special start ${english_name[$ship]}"; fi
        [[ $(sed -n '5p' "$file" | tr -d '\r') == "<Text>$want</Text>" ]] \
            || fail "$ship/texts_$language.xml names '$(sed -n '5p' "$file")', expected '$want'"
    done
done
# stored warehouse 50 lies below the box's range: written and stored as 75
[[ $(element "$values_asset" StorageMax) == 75 ]] || fail "StorageMax is '$(element "$values_asset" StorageMax)'"
[[ $(element "$prg/XMLF/Properties.xml" NewKontorMaxStack) == 75 ]] || fail "NewKontorMaxStack not stored as 75"
[[ $(element "$prg/XMLF/Properties.xml" NormKontorMaxStack) == 50 ]] || fail "NormKontorMaxStack changed"
[[ $(grep -c "<File>" "$prg/XMLF/CurrFiles.xml") == 3 ]] || fail "CurrFiles.xml does not list three folders"
[[ $(head -c 3 "$prg/XMLF/CurrFiles.xml" | od -An -tx1 | tr -d ' ') == efbbbf ]] || fail "CurrFiles.xml has no byte-order mark"

# options override the stored values
write --warehouse 200 --money-expert=40000; code=$?
expect_code 0 $code "write-mods with options"
[[ $(element "$values_asset" StorageMax) == 200 ]] || fail "--warehouse not written"
[[ $(element "$prg/XMLF/Properties.xml" NewSpare) == 40000 ]] || fail "--money-expert not stored"
[[ $(element "$prg/XMLF/Properties.xml" NewPlenty) == 75000 ]] || fail "NewPlenty changed"
grep -q "Startkapital Experte : 40000 - Kontorkapazität pro Ware : 200 t" "$mods/[StartShips] Values/modinfo.json" \
    || fail "values descriptor does not describe the options"

# refusals that change nothing
cp -r "$mods" "$work/mods-before"
cp "$prg/XMLF/Properties.xml" "$work/properties-before"
unchanged() { # what
    diff -r "$work/mods-before" "$mods" >/dev/null || fail "$1: the mods folder changed"
    cmp -s "$work/properties-before" "$prg/XMLF/Properties.xml" || fail "$1: Properties.xml changed"
}
for args in "--warehouse 10" "--warehouse 5001" "--money-normal 74999" "--money-advanced abc" "--money-expert -25000" "--speed 3" "extra"; do
    # shellcheck disable=SC2086
    write $args; code=$?
    expect_code 2 $code "write-mods $args"
    unchanged "write-mods $args"
done
"$cli" --program-dir "$prg" --game-dir "$work" write-mods >"$work/out" 2>"$work/err"; code=$?
expect_code 3 $code "--game-dir without the game"
"$cli" --program-dir "$prg" write-mods >"$work/out" 2>"$work/err"; code=$?
expect_code 3 $code "no game anywhere"
unchanged "no game folder"

# a run that fails (no values picture) leaves the earlier output and working files as they were
mv "$prg/XMLF/Values.png" "$work/Values.png"
write --warehouse 300; code=$?
expect_code 1 $code "write-mods without Values.png"
grep -q "Values.png" "$work/err" || fail "failed run said '$(cat "$work/err")'"
unchanged "failed run"
[[ -z $(find "$mods" -maxdepth 1 -name '.*' ! -path "$mods") ]] || fail "a staging folder was left behind"

# a fresh game install has no mods folder: the first run creates it
fresh="$work/fresh"
mkdir -p "$fresh/prg" "$fresh/Anno 1800/Bin/Win64"
touch "$fresh/Anno 1800/Bin/Win64/Anno1800.exe"
cp -r "$datapack" "$fresh/prg/XMLF"
fresh_cli() { "$cli" --program-dir "$fresh/prg" --game-dir "$fresh/Anno 1800" "$@" >"$work/out" 2>"$work/err"; }
fresh_cli add Frachtschiff; code=$?
expect_code 0 $code "add on a fresh install"
fresh_cli write-mods; code=$?
expect_code 0 $code "write-mods on a fresh install"
for folder in "[StartShips] Frachtschiff" "[StartShips] Values"; do
    [[ -s "$fresh/Anno 1800/mods/$folder/modinfo.json" ]] || fail "fresh install: $folder not written"
done
grep -q "mods[/\\]\[StartShips\] Values" "$work/out" || fail "fresh install printed '$(cat "$work/out")'"

# a file where the mods folder belongs is refused, and stays a file
rm -rf "$fresh/Anno 1800/mods"
echo "kein Ordner" >"$fresh/Anno 1800/mods"
fresh_cli write-mods; code=$?
expect_code 1 $code "a file in place of the mods folder"
grep -q "liegt eine Datei" "$work/err" || fail "mods file said '$(cat "$work/err")'"
[[ -f "$fresh/Anno 1800/mods" ]] || fail "the file in place of the mods folder was touched"

if ((failures)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "all write-mods checks passed"
