#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The English catalogue of the command line is complete: lupdate over src/cli
# finds no text without its translation and none that the sources no longer
# use, and every translation keeps the placeholders (%1, %2, ...) of its
# German source, so no value goes missing from an English message.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/sandbox.sh"
source_dir="$fixtures/../.."
catalogue="$source_dir/translations/larkspool_cli_en.ts"

bins=$(qtpaths6 --query QT_HOST_BINS 2>/dev/null || true)
lupdate="${bins:-/usr/lib/qt6/bin}/lupdate"
[[ -x $lupdate ]] || { echo "FAIL: lupdate not found at $lupdate (qt6-l10n-tools: scripts/install-deps.sh)" >&2; exit 1; }

# lupdate on a copy, as translations/CMakeLists.txt says to run it
cp "$catalogue" "$work/cli_en.ts"
"$lupdate" "$source_dir/src/cli" -ts "$work/cli_en.ts" -source-language de -target-language en \
    -no-obsolete -locations none >"$work/lupdate.log" 2>&1 || fail "lupdate failed: $(cat "$work/lupdate.log")"
grep -q "Found [0-9]* source text(s) (0 new and [0-9]* already existing)" "$work/lupdate.log" \
    || fail "the sources hold texts the catalogue lacks: $(cat "$work/lupdate.log")"
grep -q "obsolete" "$work/lupdate.log" && fail "the catalogue holds texts the sources no longer use: $(cat "$work/lupdate.log")"
cmp -s "$catalogue" "$work/cli_en.ts" || fail "lupdate changes the catalogue: $(diff "$catalogue" "$work/cli_en.ts" | head -20)"

python3 - "$catalogue" <<'PYEOF' || fail "the catalogue's entries"
import re, sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.get("language") == "en" and root.get("sourcelanguage") == "de", root.attrib
messages = root.findall("./context/message")
assert len(messages) > 100, len(messages)
problems = []
for message in messages:
    source = message.findtext("source")
    translation = message.find("translation")
    if translation is None or translation.get("type") or not (translation.text or "").strip():
        problems.append(f"unfinished: {source!r}")
        continue
    if sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", translation.text)):
        problems.append(f"placeholders differ: {source!r} -> {translation.text!r}")
    if source.count("\n") != translation.text.count("\n"):
        problems.append(f"line breaks differ: {source!r} -> {translation.text!r}")
assert not problems, "\n".join(problems)
PYEOF

exit $((failures > 0))
