#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# version, init, restore and locate-game against a fake home folder.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/sandbox.sh"

# version
out=$("$cli" version); code=$?
expect_code 0 $code "version"
[[ $out == "larkspool-cli 18.3.6.17" ]] || fail "version printed '$out'"

# init on a fresh program folder creates XMLF equal to the delivered files
prg="$work/prg"
"$cli" --program-dir "$prg" init >"$work/out" 2>"$work/err"; code=$?
expect_code 0 $code "init"
diff -r "$datapack" "$prg/XMLF" >/dev/null || fail "init: XMLF differs from the data pack"
[[ ! -e $prg/xmlf.zip ]] || fail "init left xmlf.zip behind"

# init again leaves a changed file alone and says the folder exists
echo "changed" >"$prg/XMLF/Ships.xml"
out=$("$cli" --program-dir "$prg" init); code=$?
expect_code 0 $code "second init"
[[ $out == *"bereits vorhanden"* ]] || fail "second init said '$out'"
[[ $(cat "$prg/XMLF/Ships.xml") == changed ]] || fail "second init overwrote Ships.xml"

# restore brings back the delivered file and keeps an extra one
echo "mine" >"$prg/XMLF/Extra.txt"
"$cli" --program-dir "$prg" restore --yes >/dev/null; code=$?
expect_code 0 $code "restore"
cmp -s "$datapack/Ships.xml" "$prg/XMLF/Ships.xml" || fail "restore did not restore Ships.xml"
[[ $(cat "$prg/XMLF/Extra.txt") == mine ]] || fail "restore removed an extra file"

# restore into a program folder that is a file fails with the abort message
touch "$work/blocked"
"$cli" --program-dir "$work/blocked" restore --yes >/dev/null 2>"$work/err"; code=$?
expect_code 1 $code "restore into a file"
grep -q "^Programmabbruch: EFCreateError" "$work/err" || fail "restore into a file: $(cat "$work/err")"

# locate-game: nothing anywhere
"$cli" locate-game >"$work/out" 2>"$work/err"; code=$?
expect_code 3 $code "locate-game without a game"
[[ -s $work/err && ! -s $work/out ]] || fail "locate-game without a game printed '$(cat "$work/out")'"

# --game-dir without the game
mkdir -p "$work/notgame"
"$cli" --game-dir "$work/notgame" locate-game >"$work/out" 2>"$work/err"; code=$?
expect_code 3 $code "locate-game --game-dir without the game"

# --game-dir with the game
game="$work/Anno 1800"
mkdir -p "$game/Bin/Win64" && touch "$game/Bin/Win64/Anno1800.exe"
out=$("$cli" --game-dir "$game" locate-game); code=$?
expect_code 0 $code "locate-game --game-dir"
[[ $out == "$(native_path "$game")" ]] || fail "locate-game --game-dir printed '$out'"

# Steam libraries and Proton prefixes are where the Linux program looks; the
# Windows program asks the launcher's registry key (tests/windows/programs.sh).
if linux_only "the game found in a Steam library and in a Proton prefix"; then

# a Steam library listed in libraryfolders.vdf
library="$work/mnt/SteamLibrary"
mkdir -p "$library/steamapps/common/Anno 1800/Bin/Win64" "$HOME/.local/share/Steam/steamapps"
touch "$library/steamapps/common/Anno 1800/Bin/Win64/Anno1800.exe"
printf '"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n\t"1"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n}\n' \
    "$HOME/.local/share/Steam" "$library" >"$HOME/.local/share/Steam/steamapps/libraryfolders.vdf"
out=$("$cli" locate-game); code=$?
expect_code 0 $code "locate-game via Steam"
[[ $out == "$(cd "$library" && pwd -P)/steamapps/common/Anno 1800" ]] || fail "locate-game via Steam printed '$out'"

# the Proton prefix's launcher key wins over the library folder
drive="$work/drive"
pfx="$library/steamapps/compatdata/916440/pfx"
mkdir -p "$pfx/dosdevices" "$drive/Games/Anno 1800/Bin/Win64"
touch "$drive/Games/Anno 1800/Bin/Win64/Anno1800.exe"
ln -s "$drive" "$pfx/dosdevices/c:"
printf 'WINE REGISTRY Version 2\n\n[Software\\\\Wow6432Node\\\\Ubisoft\\\\Launcher\\\\Installs\\\\4553] 1700000000\n"InstallDir"="C:/Games/Anno 1800/"\n' \
    >"$pfx/system.reg"
out=$("$cli" locate-game); code=$?
expect_code 0 $code "locate-game via the prefix"
[[ $out == "$(cd "$drive" && pwd -P)/Games/Anno 1800" ]] || fail "locate-game via the prefix printed '$out'"

# locate-game only looks: no settings file and no mods folder appear
[[ ! -e $XDG_CONFIG_HOME/Larkspool/Larkspool.ini ]] || fail "locate-game wrote settings"
[[ ! -e "$drive/Games/Anno 1800/mods" ]] || fail "locate-game created the mods folder"
fi

# first use: a verb that needs the working folder creates it from the data
# pack (saying so on stderr), as the window's first start does
fresh="$work/fresh"
"$cli" --program-dir "$fresh" add Frachtschiff >"$work/out" 2>"$work/err"; code=$?
expect_code 0 $code "add on a fresh program folder"
[[ $(cat "$work/out") =~ ^[0-9A-F]{8}$ ]] || fail "add on a fresh program folder printed '$(cat "$work/out")'"
grep -q "^larkspool-cli add: Der Arbeitsordner .*XMLF wurde aus dem Datenpaket angelegt.$" "$work/err" \
    || fail "add did not say that it created the working folder: $(cat "$work/err")"
cmp -s "$datapack/Ships.xml" "$fresh/XMLF/Ships.xml" || fail "the created Ships.xml differs from the data pack"
"$cli" --program-dir "$fresh" fleet --json >"$work/out" 2>"$work/err"
[[ ! -s $work/err ]] || fail "the second command spoke of the working folder again: $(cat "$work/err")"
python3 -c 'import json,sys; f=json.load(open(sys.argv[1])); assert [e["guid"] for e in f] == ["2000600080"], f' \
    "$work/out" || fail "the fleet after add on a fresh folder: $(cat "$work/out")"
# a command that fails before it needs the working files creates nothing
"$cli" --program-dir "$work/fresh2" --game-dir "$work/notgame" status >"$work/out" 2>"$work/err"; code=$?
expect_code 3 $code "status without a game on a fresh folder"
[[ ! -e $work/fresh2/XMLF ]] || fail "status without a game created the working folder"
# a program folder that cannot hold the working folder: exit 1 with the data pack's message
"$cli" --program-dir "$work/blocked" ships >"$work/out" 2>"$work/err"; code=$?
expect_code 1 $code "ships in a program folder that is a file"
grep -q "EFCreateError" "$work/err" || fail "ships in a program folder that is a file: $(cat "$work/err")"

if ((failures)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "all startup CLI checks passed"
