#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer under Wine, silent (/S), once per machine (/AllUsers,
# Program Files) and once per user (/CurrentUser, %LOCALAPPDATA%\Programs):
# the files of the ZIP, the marker, the uninstaller, the Start-menu shortcut,
# the uninstall entry and the .larkspool association are there; the installed
# CLI runs and keeps its working folder in %LOCALAPPDATA%\Larkspool; the
# silent uninstall takes away all of that and leaves the working folder.
# Needs LARKSPOOL_INSTALLER, LARKSPOOL_STAGE (the folder the installer was made
# from) and WINEPREFIX; exits 77 (skipped) when the installer was not made.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
setup=${LARKSPOOL_INSTALLER:?}
stage=${LARKSPOOL_STAGE:?}
: "${WINEPREFIX:?}"
if [[ ! -f $setup ]]; then
    echo "SKIPPED: no installer at $setup (scripts/build-windows.sh --installer makes it)"
    exit 77
fi
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
w() { wine "$@" </dev/null 2>/dev/null | tr -d '\r'; }
# reg_value ROOT\KEY NAME: the value's data, empty when the key or value is missing.
reg_value() {
    if [[ $2 == '(Default)' ]]; then
        w reg query "$1" /ve | sed -n 's/^ *(Default) *REG_[A-Z_]* *//p'
    else
        w reg query "$1" /v "$2" | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
    fi
}
reg_exists() { wine reg query "$1" >/dev/null 2>&1 </dev/null; }
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
winvar() { w cmd /c echo "%$1%"; }

local_app_data=$(unix_path "$(winvar LOCALAPPDATA)")
[[ -d $local_app_data ]] || { echo "FAIL: no %LOCALAPPDATA% in the prefix" >&2; exit 1; }
data_folder="$local_app_data/Larkspool"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Larkspool'
version=$(basename "$stage" | sed 's/^Larkspool-//')
# Nothing of an earlier run, and nothing of this one afterwards.
forget() {
    for root in HKLM HKCU; do
        wine reg delete "$root\\$uninstall_key" /f >/dev/null 2>&1 </dev/null
        wine reg delete "$root\\Software\\Classes\\Larkspool.Preset" /f >/dev/null 2>&1 </dev/null
        wine reg delete "$root\\Software\\Classes\\.larkspool" /f >/dev/null 2>&1 </dev/null
    done
    rm -rf "$data_folder"
}
forget
work=$(mktemp -d)
trap 'forget; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM

# The files of the prefix's drive C outside Windows's own folder and the
# temporary folders: the same before the installation and after the
# uninstallation, but for the working folder the program made.
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print \
        | grep -v "^\./users/[^/]*/AppData/Local/Larkspool\(/\|$\)" | LC_ALL=C sort)
}
(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$work/staged"
[[ $(wc -l <"$work/staged") -ge 5 ]] || fail "the stage $stage holds too few files"

# check_installed MODE ROOT FOLDER START_MENU
check_installed() {
    local mode=$1 root=$2 folder=$3 start_menu=$4 other
    [[ $root == HKLM ]] && other=HKCU || other=HKLM
    local dir
    dir=$(unix_path "$folder")
    [[ -d $dir ]] || { fail "$mode: nothing in $folder"; return; }
    while IFS= read -r f; do
        cmp -s "$stage/$f" "$dir/$f" || fail "$mode: $f missing or different in $folder"
    done <"$work/staged"
    [[ -f $dir/Uninstall.exe ]] || fail "$mode: no Uninstall.exe"
    grep -q "^InstallMode=$mode" "$dir/installed-by-setup.ini" 2>/dev/null \
        || fail "$mode: no marker installed-by-setup.ini naming the mode"
    # Nothing else beside the programs.
    (cd "$dir" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$work/present"
    printf '%s\n' Uninstall.exe installed-by-setup.ini | cat - "$work/staged" | LC_ALL=C sort >"$work/expected"
    diff -u "$work/expected" "$work/present" >"$work/diff" || fail "$mode: other files installed: $(cat "$work/diff")"
    [[ -f $(unix_path "$start_menu")/Larkspool.lnk ]] || fail "$mode: no Start-menu shortcut in $start_menu"

    # The uninstall entry, in the registry of the mode only.
    local key="$root\\$uninstall_key"
    [[ $(reg_value "$key" DisplayName) == Larkspool ]] || fail "$mode: DisplayName '$(reg_value "$key" DisplayName)'"
    [[ $(reg_value "$key" DisplayVersion) == "$version" ]] || fail "$mode: DisplayVersion '$(reg_value "$key" DisplayVersion)'"
    [[ -n $(reg_value "$key" Publisher) ]] || fail "$mode: no Publisher"
    [[ $(reg_value "$key" DisplayIcon) == "$folder\\larkspool.exe,0" ]] || fail "$mode: DisplayIcon '$(reg_value "$key" DisplayIcon)'"
    [[ $(reg_value "$key" InstallLocation) == "$folder" ]] || fail "$mode: InstallLocation '$(reg_value "$key" InstallLocation)'"
    [[ $(reg_value "$key" UninstallString) == "\"$folder\\Uninstall.exe\" /$mode" ]] \
        || fail "$mode: UninstallString '$(reg_value "$key" UninstallString)'"
    local size exe_kb
    size=$(reg_value "$key" EstimatedSize)
    exe_kb=$(( ($(stat -c %s "$stage/larkspool.exe") + $(stat -c %s "$stage/larkspool-cli.exe")) / 1024 ))
    [[ $size == 0x* ]] && (( size >= exe_kb )) || fail "$mode: EstimatedSize '$size' below the programs' $exe_kb KB"
    ! reg_exists "$other\\$uninstall_key" || fail "$mode: an uninstall entry in $other too"

    # A double-click on a preset opens the window with it.
    [[ $(reg_value "$root\\Software\\Classes\\.larkspool" '(Default)') == Larkspool.Preset ]] \
        || fail "$mode: .larkspool is not Larkspool.Preset"
    [[ $(reg_value "$root\\Software\\Classes\\Larkspool.Preset\\shell\\open\\command" '(Default)') \
        == "\"$folder\\larkspool.exe\" \"%1\"" ]] || fail "$mode: open command '$(reg_value "$root\\Software\\Classes\\Larkspool.Preset\\shell\\open\\command" '(Default)')'"

    # The installed CLI runs from its folder, and its working folder is the player's own.
    local out
    out=$(w "$folder\\larkspool-cli.exe" version)
    [[ $out == "larkspool-cli $version" ]] || fail "$mode: installed larkspool-cli.exe version printed '$out'"
    w "$folder\\larkspool-cli.exe" init >/dev/null
    [[ -f $data_folder/XMLF/Ships.xml ]] || fail "$mode: init made no working folder in %LOCALAPPDATA%\\Larkspool"
    [[ ! -e $dir/XMLF ]] || fail "$mode: init made a working folder beside the installed programs"
}

# check_removed MODE ROOT FOLDER START_MENU
check_removed() {
    local mode=$1 root=$2 folder=$3 start_menu=$4
    local dir
    dir=$(unix_path "$folder")
    # The uninstaller runs on as a copy of itself in the temporary folder.
    for _ in $(seq 1 60); do [[ -e $dir ]] || break; sleep 1; done
    [[ ! -e $dir ]] || fail "$mode: $folder still there: $(cd "$dir" && find . | head)"
    [[ ! -e $(unix_path "$start_menu")/Larkspool.lnk ]] || fail "$mode: the Start-menu shortcut is still there"
    for key in "$uninstall_key" 'Software\Classes\Larkspool.Preset' 'Software\Classes\.larkspool'; do
        ! reg_exists "$root\\$key" || fail "$mode: $root\\$key still there"
    done
    [[ -f $data_folder/XMLF/Ships.xml ]] || fail "$mode: the uninstaller took the working folder"
}

temp_files() {
    (cd "$WINEPREFIX/drive_c" && find . -path '*/Temp/*' -print | LC_ALL=C sort)
}
snapshot >"$work/before"
temp_files >"$work/temp-before"

# Per machine, into Program Files.
program_files=$(winvar ProgramFiles)
w "$(winepath -w "$setup")" /S /AllUsers >/dev/null || fail "AllUsers: the installer failed"
common_programs="$(winvar ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs"
check_installed AllUsers HKLM "$program_files\\Larkspool" "$common_programs"
w "$program_files\\Larkspool\\Uninstall.exe" /S >/dev/null
check_removed AllUsers HKLM "$program_files\\Larkspool" "$common_programs"

# Per user, without administrator rights: %LOCALAPPDATA%\Programs; uninstalled
# through the entry's quiet uninstall command, as "Apps & features" does.
w "$(winepath -w "$setup")" /S /CurrentUser >/dev/null || fail "CurrentUser: the installer failed"
user_programs="$(winvar APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
check_installed CurrentUser HKCU "$(winvar LOCALAPPDATA)\\Programs\\Larkspool" "$user_programs"
quiet=$(reg_value "HKCU\\$uninstall_key" QuietUninstallString)
[[ $quiet == *'Uninstall.exe" /CurrentUser /S' ]] || fail "CurrentUser: QuietUninstallString '$quiet'"
quiet_exe=$(printf '%s' "$quiet" | sed -n 's/^"\([^"]*\)".*/\1/p')
read -r -a quiet_args <<<"${quiet#\"$quiet_exe\"}"
w "$quiet_exe" "${quiet_args[@]}" >/dev/null
check_removed CurrentUser HKCU "$(winvar LOCALAPPDATA)\\Programs\\Larkspool" "$user_programs"

# Nothing of the installer's own is left on drive C; in the temporary
# folders only the uninstaller's copy of itself (~nsuN.tmp\Un.exe), which
# it leaves for Windows to delete at the next start.
snapshot >"$work/after"
diff -u "$work/before" "$work/after" >"$work/diff" || fail "left behind or taken away: $(cat "$work/diff")"
temp_files >"$work/temp-after"
comm -13 "$work/temp-before" "$work/temp-after" | grep -v '/~nsu[0-9A-Za-z]*\.tmp\(/Un\.exe\)\?$' >"$work/temp-new" \
    && fail "left in the temporary folders: $(cat "$work/temp-new")"

exit $((failures > 0))
