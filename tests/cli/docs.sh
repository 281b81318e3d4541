#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# docs/cli.md against the program: every command of the help has its row in
# a command table, and that row names every option of the command's usage.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/sandbox.sh"

doc="$fixtures/../../docs/cli.md"
verbs=$("$cli" --help | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
(( $(wc -w <<<"$verbs") >= 25 )) || fail "the help lists only: $verbs"
for verb in $verbs; do
    row=$(grep -E "^\| \`$verb( |\`)" "$doc")
    if [[ -z $row ]]; then
        fail "docs/cli.md has no row for $verb"
        continue
    fi
    usage_options=$("$cli" "$verb" --help | sed -n '1,/^$/p' | grep -oE -- "--[a-z][a-z-]+" | sort -u)
    # the row's first cell is the command's usage
    first_cell=$(cut -d'|' -f2 <<<"${row//\\|/}")
    for option in $usage_options; do
        grep -qF -- "$option" <<<"$first_cell" || fail "docs/cli.md: the row of $verb lacks $option"
    done
    # and names no option the command does not have
    for option in $(grep -oE -- "--[a-z][a-z-]+" <<<"$first_cell" | sort -u); do
        grep -qxF -- "$option" <<<"$usage_options" || fail "docs/cli.md: the row of $verb names $option, which it lacks"
    done
done

exit $((failures > 0))
