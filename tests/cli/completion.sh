#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The shell completion: made from the verb table, it names every command of
# the help and every option of each, and bash completes with it.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/sandbox.sh"

"$cli" completion bash >"$work/bash" 2>"$work/err"; expect_code 0 $? "completion bash"
"$cli" completion zsh >"$work/zsh" 2>"$work/err"; expect_code 0 $? "completion zsh"
"$cli" completion fish >"$work/out" 2>"$work/err"; expect_code 2 $? "completion fish"
bash -n "$work/bash" || fail "the bash script does not parse"
if command -v zsh >/dev/null; then
    zsh -n "$work/zsh" || fail "the zsh script does not parse"
fi
head -1 "$work/zsh" | grep -qx "#compdef larkspool-cli" || fail "the zsh script lacks its #compdef line"

verbs=$("$cli" --help | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
[[ -n $verbs ]] || fail "no commands in --help"
for verb in $verbs; do
    for shell in bash zsh; do
        grep -qE "^    $verb\)$" "$work/$shell" || fail "the $shell script has no branch for $verb"
    done
    # every option of the command's usage (the help's first paragraph), in its branch
    for option in --help $("$cli" "$verb" --help | sed -n '1,/^$/p' | grep -oE -- "--[a-z][a-z-]+" | sort -u); do
        for shell in bash zsh; do
            sed -n "/^    $verb)\$/,/^        ;;\$/p" "$work/$shell" | grep -qF -- "$option" \
                || fail "the $shell script does not offer $option for $verb"
        done
    done
done

# bash completes with it: COMP_WORDS as bash would fill them -> COMPREPLY
complete_words() { # word... (the last one is being completed)
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _larkspool_cli; printf "%s\n" "${COMPREPLY[@]}"' \
        _ "$work/bash" larkspool-cli "$@"
}
while IFS='|' read -r words expected; do
    [[ -z $words ]] && continue
    read -ra list <<<"$words"
    [[ $words == *" " ]] && list+=("")
    got=$(complete_words "${list[@]}" | sort | tr '\n' ' ')
    [[ $got == "$expected " ]] || fail "completing '$words' gave '$got', expected '$expected'"
done <<'TABLE'
wri|write-mods
re|redo remove reset reset-conditions reset-type restore
--la|--lang
--lang |de en
--lang en se|set-type
set-type Frachtschiff --exp|--expedition
set-type Frachtschiff --expedition |off on
write-mods --d|--dry-run
help unl|unload
completion |bash zsh
config |game-dir language
TABLE

exit $((failures > 0))
