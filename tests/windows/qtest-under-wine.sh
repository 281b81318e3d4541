#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Qt Test program under Wine and prints its report. Under Wine the
# report a Qt Test program writes to its standard output never arrives, so it
# goes to a file first.
#   qtest-under-wine.sh PROGRAM.exe [ARGUMENTS...]
# Needs WINEPREFIX.
set -u
exe=${1:?a test program}
shift
: "${WINEPREFIX:?}"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
wine "$exe" "$@" -o "$report,txt"
code=$?
tr -d '\r' <"$report"
exit $code
