#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# larkspool-cli.exe standing in for larkspool-cli in the command-line
# scenarios: run through Wine, with what differs only in form translated back.
# - Line ends: the Windows program ends its lines with CR LF; the scenarios
#   read LF (stdout and stderr, the exit code kept).
# - Language: Wine takes the Windows user's language from the process's
#   locale, which must exist on the machine: LARKSPOOL_WINE_LOCALES holds
#   the ones the scenarios name (scripts/build-windows.sh compiles them). A
#   scenario's C or POSIX locale, which on Linux names no language and so
#   gives the German texts, is a German Windows here.
# Needs LARKSPOOL_CLI_EXE and WINEPREFIX.
exe=${LARKSPOOL_CLI_EXE:?}
: "${WINEPREFIX:?}"
locale=()
if [[ -n ${LARKSPOOL_WINE_LOCALES:-} ]]; then
    name=${LC_ALL:-${LC_MESSAGES:-${LANG:-C}}}
    case $name in
    C | C.* | POSIX | "") name=de_DE.UTF-8 ;;
    esac
    # Through env, so that this shell does not try the locale itself.
    locale=(env -u LC_ALL -u LC_MESSAGES "LOCPATH=$LARKSPOOL_WINE_LOCALES" "LANG=$name")
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A character device (a terminal, /dev/null, /dev/full) takes the output as
# it is: its line ends matter to nobody, and a failed write must reach the
# program.
if [[ -c /dev/stdout ]]; then
    "${locale[@]}" wine "$exe" "$@" 2>"$tmp/err"
    code=$?
    tr -d '\r' <"$tmp/err" >&2
    exit "$code"
fi
"${locale[@]}" wine "$exe" "$@" 2>"$tmp/err" | tr -d '\r'
code=${PIPESTATUS[0]}
tr -d '\r' <"$tmp/err" >&2
exit "$code"
