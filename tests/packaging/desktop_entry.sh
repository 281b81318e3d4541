#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry passes desktop-file-validate (hints are printed, not errors).
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/layout.sh"
command -v desktop-file-validate >/dev/null \
    || skip "desktop-file-validate is missing (package desktop-file-utils: scripts/install-deps.sh)"
desktop="$LARKSPOOL_SOURCE_DIR/packaging/$LARKSPOOL_APP_ID.desktop"
desktop-file-validate "$desktop" >"$work/log" 2>&1 || fail "desktop-file-validate: $(cat "$work/log")"
cat "$work/log"
# One main category, or menus show the program twice.
grep -qx "Categories=Utility;" "$desktop" || fail "Categories is not Utility;: $(grep ^Categories= "$desktop")"
grep -qx "MimeType=application/x-larkspool;" "$desktop" || fail "MimeType is not application/x-larkspool;"
grep -q "^Exec=.* %f\$" "$desktop" || fail "Exec takes no file: $(grep ^Exec= "$desktop")"
for key in Name Comment GenericName; do
    grep -q "^$key=" "$desktop" || fail "no English $key"
    grep -q "^$key\[de\]=" "$desktop" || fail "no German $key"
done
exit $((failures > 0))
