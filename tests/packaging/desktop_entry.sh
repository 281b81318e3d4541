#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate (hints are printed, not errors).
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/layout.sh"
command -v desktop-file-validate >/dev/null \
    || skip "desktop-file-validate is missing (package desktop-file-utils: scripts/install-deps.sh)"
desktop="$LARKSPOOL_SOURCE_DIR/packaging/$LARKSPOOL_APP_ID.desktop"
desktop-file-validate "$desktop" >"$work/log" 2>&1 || fail "desktop-file-validate: $(cat "$work/log")"
cat "$work/log"
grep -qx "Categories=Game;Utility;" "$desktop" || fail "Categories is not Game;Utility;"
for key in Name Comment GenericName; do
    grep -q "^$key=" "$desktop" || fail "no English $key"
    grep -q "^$key\[de\]=" "$desktop" || fail "no German $key"
done
exit $((failures > 0))
