#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The exit-code table of docs/cli.md, walked: every example in it is run on a
# copy of the program folder the table describes and must end with the code
# of its row; only code 0 may change the working files.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/sandbox.sh"

doc="$fixtures/../../docs/cli.md"
prg="$work/prg"
"$cli" --program-dir "$prg" add Frachtschiff >/dev/null 2>&1 || fail "set-up: add"
"$cli" --program-dir "$prg" load 1 Holz >/dev/null 2>&1 || fail "set-up: load"

rows=0
examples=0
while IFS= read -r line; do
    [[ $line =~ ^\|\ \`([0-9])\`\ \|.*\|\ (.*)\ \|$ ]] || continue
    code=${BASH_REMATCH[1]}
    rows=$((rows + 1))
    column=${BASH_REMATCH[2]}
    while [[ $column =~ \`([^\`]+)\`(.*) ]]; do
        example=${BASH_REMATCH[1]}
        column=${BASH_REMATCH[2]}
        examples=$((examples + 1))
        rm -rf "$work/run"
        cp -a "$prg" "$work/run"
        read -ra words <<<"$example"
        (cd "$work" && "$cli" --program-dir "$work/run" "${words[@]}" >"$work/out" 2>"$work/err" </dev/null)
        expect_code "$code" $? "$example"
        case $code in
        0) [[ -s $work/out ]] || fail "$example printed nothing" ;;
        1) [[ -s $work/err ]] || fail "$example was refused without a reason" ;;
        2) [[ ! -s $work/out ]] || fail "$example wrote to stdout: $(cat "$work/out")"
           grep -q "larkspool-cli --help\|larkspool-cli .* --help" "$work/err" \
               || fail "$example did not say where the help is: $(cat "$work/err")" ;;
        3) [[ ! -s $work/out ]] || fail "$example wrote to stdout: $(cat "$work/out")" ;;
        esac
        if [[ $code != 0 ]]; then
            diff -r "$prg" "$work/run" >/dev/null || fail "$example (exit $code) changed the program folder"
        fi
    done
done <"$doc"
# the table has its four rows, each with examples
[[ $rows == 4 ]] || fail "the exit-code table has $rows rows"
(( examples >= 20 )) || fail "the exit-code table has only $examples examples"

exit $((failures > 0))
