#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The man page of larkspool-cli renders without warnings, names this version
# and describes every global option and every command of the (English)
# `larkspool-cli --help`, each command with all the options of its own help.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/layout.sh"
: "${LARKSPOOL_CLI:?}"
command -v groff >/dev/null || skip "groff is missing (package groff-base: scripts/install-deps.sh)"
page="$LARKSPOOL_SOURCE_DIR/packaging/larkspool-cli.1"

# Both programs' pages render without warnings and name this version.
for each in "$page" "$LARKSPOOL_SOURCE_DIR/packaging/larkspool.1"; do
    warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 "$each" 2>&1)
    [[ -z $warnings ]] || fail "$(basename "$each"): groff warnings: $warnings"
    head -1 "$each" | grep -q "\"Larkspool $LARKSPOOL_VERSION\"" || fail "$(basename "$each"): the title line does not name Larkspool $LARKSPOOL_VERSION"
done

# Rendered with long lines, each command's usage is one line of its own.
text=$(LC_ALL=C.UTF-8 groff -man -rLL=400n -Tascii -P-cbou "$page" 2>/dev/null | sed 's/ \{2,\}/ /g')
help=$("$LARKSPOOL_CLI" --lang en --help) || fail "larkspool-cli --help failed"
for option in --program-dir --game-dir; do
    grep -q -- "$option DIR" <<<"$help" || fail "--help lost $option"
done
globals=0
while IFS= read -r line; do
    [[ $line =~ ^\ \ (-h,\ )?(--[a-z-]+)(\ ([A-Za-z|]+))? ]] || continue
    option=${BASH_REMATCH[2]} value=${BASH_REMATCH[4]}
    globals=$((globals + 1))
    grep -qE -- "^ *$option${value:+ ${value//|/\\|}}( |,|\$)" <<<"$text" \
        || fail "the man page does not describe $option $value"
done < <(sed -n '/^Global options:/,/^$/p' <<<"$help")
((globals >= 5)) || fail "read only $globals global options from --help"
commands=0
while IFS= read -r line; do
    [[ $line =~ ^\ \ ([a-z][a-z-]*) ]] || continue
    verb=${BASH_REMATCH[1]}
    commands=$((commands + 1))
    entry=$(grep -E "^ ?$verb( |\$)" <<<"$text" | head -1)
    if [[ -z $entry ]]; then
        fail "the man page has no entry for the command $verb"
        continue
    fi
    verb_help=$("$LARKSPOOL_CLI" --lang en "$verb" --help) || fail "larkspool-cli $verb --help failed"
    for option in $(sed -n '/^Options:/,$p' <<<"$verb_help" | grep -oE -- '^  --[a-z-]+'); do
        [[ " $entry " == *" [$option"[\ \]]* ]] || fail "$verb: $option missing from the man page entry '$entry'"
    done
done < <(sed -n '/^Commands:/,/^$/p' <<<"$help")
((commands >= 10)) || fail "read only $commands commands from --help"

exit $((failures > 0))
