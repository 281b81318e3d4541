#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command-line scenario (tests/cli/NAME.sh) against larkspool-cli.exe
# under Wine. On Linux each scenario keeps its settings in a fake home; the
# Windows program keeps them in the registry key that every program of the
# prefix shares, so the scenario starts and ends without that key (CTest
# runs these scenarios one at a time).
# Needs WINEPREFIX.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
: "${WINEPREFIX:?}"
scenario=${1:?a scenario}
settings_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Larkspool'
forget() { wine reg delete "$settings_key" /f >/dev/null 2>&1 </dev/null; }
forget
bash "$scenario"
code=$?
forget
exit $code
