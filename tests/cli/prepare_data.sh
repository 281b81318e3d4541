#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# prepare-data over the fixture game export: the delivered catalogue comes out
# byte for byte; --org/--tmp are honoured; a broken export changes no file.
set -euo pipefail

cli="${LARKSPOOL_CLI:?LARKSPOOL_CLI not set}"
fixtures="${LARKSPOOL_FIXTURES:?LARKSPOOL_FIXTURES not set}"
export_dir="$fixtures/game-export"
pack="$fixtures/../../resources/datapack/XMLF"
catalogue=(Products.xml Ships.xml ShipsOrg.xml Properties.xml StartShips.xml)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# German texts, whatever the user's language or stored setting.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8 XDG_CONFIG_HOME="$work/config"
fail() { echo "FAIL: $*" >&2; exit 1; }

# 1. Default folders: ORG and TMP beside XMLF.
prog="$work/prog"
mkdir -p "$prog/XMLF"
cp -r "$export_dir/ORG" "$export_dir/TMP" "$prog/"
echo "old fleet" > "$prog/XMLF/StartShips.xml"
"$cli" --program-dir "$prog" prepare-data > "$work/out.txt" || fail "prepare-data exited $?"
for f in "${catalogue[@]}"; do
  cmp -s "$prog/XMLF/$f" "$pack/$f" || fail "XMLF/$f differs from the data pack"
done
for f in ProductList.xml ProductIconList.txt TemplateShips.txt Ships.xml StandardShipsWithStandardGUID.xml ShipIconList.txt; do
  [ -s "$prog/TMP/$f" ] || fail "TMP/$f missing"
done
for d in XML ORG PNG TMP ICO; do [ -d "$prog/$d" ] || fail "folder $d missing"; done
for line in "Waren: 172" "  Markt: 62" "  Mine: 11" "Schiffstypen: 10" \
            "  2000600000 Flaggschiff (Flagship)" "  2000600090 Boreas (AirShip)" \
            "Startkapital: Normal 25000, Fortgeschritten 50000, Experte 75000"; do
  grep -qxF -- "$line" "$work/out.txt" || fail "summary lacks '$line'"
done
grep -q "CreateProductList" "$work/out.txt" || fail "steps not printed"

# 2. --org and --tmp elsewhere.
prog2="$work/prog2"
mkdir -p "$prog2/XMLF"
"$cli" --program-dir "$prog2" prepare-data --org "$export_dir/ORG" --tmp "$work/tmp2" > /dev/null 2>&1 \
  && fail "ran without BaseGUIDList.xml"
# A refused run makes no folder, not even the given ones.
[ -e "$work/tmp2" ] && fail "the refused run made the --tmp folder"
[ -e "$prog2/ICO" ] && fail "the refused run made the folder ICO"
mkdir -p "$work/tmp2"
cp "$export_dir/TMP/BaseGUIDList.xml" "$work/tmp2/"
"$cli" --program-dir "$prog2" prepare-data --org "$export_dir/ORG" --tmp "$work/tmp2" > /dev/null \
  || fail "prepare-data with --org/--tmp failed"
cmp -s "$prog2/XMLF/Products.xml" "$pack/Products.xml" || fail "--org run: Products.xml differs"
[ -s "$work/tmp2/TemplateShips.txt" ] || fail "--tmp run: by-products not in the given folder"
[ ! -e "$prog2/TMP/TemplateShips.txt" ] || fail "--tmp run wrote into the default TMP"

# 3. A broken export: non-zero exit, a message naming file and element, and
#    every file exactly as before.
prog3="$work/prog3"
cp -r "$prog" "$prog3"
sed -i 's|<IconFilename>data/ui/2kimages/main/3dicons/icon_cereals_2.png</IconFilename>||' "$prog3/ORG/Assets.xml"
before="$(cd "$prog3" && find . -type f -exec sha256sum {} + | sort)"
set +e
"$cli" --program-dir "$prog3" prepare-data > "$work/out3.txt" 2> "$work/err3.txt"
code=$?
set -e
[ "$code" -eq 1 ] || fail "broken export: exit code $code, expected 1"
grep -q "Assets.xml, Asset 1010192" "$work/err3.txt" || fail "message does not name file and asset: $(cat "$work/err3.txt")"
grep -q "Values/Standard/IconFilename" "$work/err3.txt" || fail "message does not name the element"
after="$(cd "$prog3" && find . -type f -exec sha256sum {} + | sort)"
[ "$before" = "$after" ] || fail "files changed after a failed run"

# 4. Usage errors.
set +e
"$cli" --program-dir "$prog" prepare-data --bogus > /dev/null 2>&1; code=$?
set -e
[ "$code" -eq 2 ] || fail "unknown option: exit code $code, expected 2"

echo "prepare_data: ok"
