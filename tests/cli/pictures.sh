#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt Gui only for the commands that draw: version, fleet and status never load
# it; write-mods loads the picture work beside the program when it has a
# picture to read: the working folder's Values.png, unless the last run took
# these very bytes over (the ship icons of the collection are carried
# ready-made). Without the picture work a mod run that needs it stops,
# changing nothing, and every other command and mod run still works.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/sandbox.sh"
picture_work="$(dirname "$cli")/larkspool-picturework.so"
if [[ ! -e $picture_work ]]; then
    echo "SKIPPED: this build links the picture work into the program"
    exit 0
fi

prg="$work/prg"
game="$work/Anno 1800"
mkdir -p "$prg" "$game/Bin/Win64" "$game/mods"
touch "$game/Bin/Win64/Anno1800.exe"
run() { "$cli" --program-dir "$prg" --game-dir "$game" "$@" >"$work/out" 2>"$work/err"; }
run init; code=$?
expect_code 0 $code "init"
run add Frachtschiff; code=$?
expect_code 0 $code "add"

# The libraries a command loads, as the dynamic loader reports them.
loaded() { LD_DEBUG=files "$cli" --program-dir "$prg" --game-dir "$game" "$@" 2>&1 >/dev/null | grep -o 'file=[^ ]*' | sort -u; }
if [[ -z $(loaded version) ]]; then
    echo "the dynamic loader reports nothing with LD_DEBUG: the library checks are left out"
else
    for verb in version fleet status; do
        libraries=$(loaded $verb)
        grep -q 'file=libQt6Core' <<<"$libraries" || fail "$verb: no Qt Core among '$libraries'"
        grep -q 'file=libQt6Gui' <<<"$libraries" && fail "$verb loads Qt Gui"
        grep -q 'larkspool-picturework' <<<"$libraries" && fail "$verb loads the picture work"
    done
    # The first run reads Values.png; the next, after a change, finds the same bytes.
    libraries=$(loaded write-mods)
    grep -q 'larkspool-picturework' <<<"$libraries" || fail "write-mods did not load the picture work"
    grep -q 'file=libQt6Gui' <<<"$libraries" || fail "write-mods did not load Qt Gui"
    run add Klipper; code=$?
    expect_code 0 $code "add Klipper"
    libraries=$(loaded write-mods)
    grep -q 'larkspool-picturework' <<<"$libraries" && fail "write-mods loaded the picture work for a known Values.png"
    grep -q 'file=libQt6Gui' <<<"$libraries" && fail "write-mods loaded Qt Gui for a known Values.png"
    run status; code=$?
    expect_code 0 $code "status"
    grep -q "aktuell" "$work/out" || fail "the run without the picture work left the status '$(cat "$work/out")'"
fi

# The mod run draws: the ship's icon with the star over it, at 128 x 128.
rm -rf "$game/mods" && mkdir -p "$game/mods"
run write-mods; code=$?
expect_code 0 $code "write-mods"
icon="$game/mods/[StartShips] Frachtschiff/data/icon/icon_Frachtschiff.png"
[[ $(od -An -c -j1 -N3 "$icon" 2>/dev/null | tr -d ' ') == PNG ]] || fail "no PNG at $icon"
[[ $(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | tr -s ' ') == " 0 0 0 128 0 0 0 128" ]] || fail "$icon is not 128 x 128"
grep -q '"Image": "iVBORw0KGgo' "$game/mods/[StartShips] Values/modinfo.json" \
    || fail "the values mod carries no PNG picture"

# The same program without the picture work beside it (nor in its library folder).
mkdir -p "$work/bin"
cp "$cli" "$work/bin/larkspool-cli"
alone() { "$work/bin/larkspool-cli" --program-dir "$prg" --game-dir "$game" "$@" >"$work/out" 2>"$work/err"; }
alone version; code=$?
expect_code 0 $code "version without the picture work"
alone fleet; code=$?
expect_code 0 $code "fleet without the picture work"
# A run whose pictures are all known needs no picture work: the icons are
# carried, Values.png is what the last run took over.
alone add Schoner; code=$?
expect_code 0 $code "add without the picture work"
alone write-mods; code=$?
expect_code 0 $code "write-mods of known pictures without the picture work"
[[ -f "$game/mods/[StartShips] Schoner/data/icon/icon_Schoner.png" ]] \
    || fail "write-mods without the picture work wrote no Schoner folder"
# Another Values.png is read by the picture work: without it the run stops.
cp "$icon" "$prg/XMLF/Values.png"
listing() { (cd "$game/mods" && find . -type f -exec cksum {} + | sort); }
before=$(listing)
alone write-mods; code=$?
expect_code 1 $code "write-mods of a new Values.png without the picture work"
grep -q "Die Bibliothek »larkspool-picturework.so« für die Bilder der Mods kann nicht geladen werden" "$work/err" \
    || fail "write-mods without the picture work said '$(cat "$work/err")'"
[[ $(listing) == "$before" ]] || fail "write-mods without the picture work changed the mods folder"
[[ -z $(ls -A "$game/mods" | grep -v '^\[StartShips\]') ]] \
    || fail "write-mods without the picture work left '$(ls -A "$game/mods")'"
# With the picture work the new picture goes out.
run write-mods; code=$?
expect_code 0 $code "write-mods of a new Values.png"
grep -q "\"Image\": \"$(base64 -w0 "$icon")\"" "$game/mods/[StartShips] Values/modinfo.json" \
    || fail "the values mod does not carry the new Values.png"

if ((failures)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "all picture checks passed"
