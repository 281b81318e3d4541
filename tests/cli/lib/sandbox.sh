# SPDX-License-Identifier: GPL-3.0-or-later
# Shared set-up of the command-line scenarios: the built CLI, the delivered
# data pack, a scratch folder removed at exit, and a fake home so no scenario
# touches the user's settings or lock files, and the system language pinned
# to one that gives the German texts (a scenario sets LANG itself to try
# another). Source it, then use fail and expect_code; end the scenario with
# `exit $((failures > 0))`.
cli=${LARKSPOOL_CLI:?LARKSPOOL_CLI must name the built larkspool-cli}
fixtures=${LARKSPOOL_FIXTURES:?}
datapack="$fixtures/../../resources/datapack/XMLF"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_code() { # expected actual what
    [[ $1 == "$2" ]] || fail "$3: exit code $2, expected $1 ($(cat "$work/err" 2>/dev/null))"
}

# The Windows program under Wine (tests/windows/cli-under-wine.sh) keeps its
# settings in the registry, names paths with backslashes and has no
# terminal of Linux's kind. A scenario asks these helpers rather than the
# settings file, and leaves out (saying so) what only Linux has.
if [[ -n ${LARKSPOOL_CLI_EXE:-} ]]; then
    under_wine=1
    settings_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Larkspool'
    forget_settings() { wine reg delete "$settings_key" /f >/dev/null 2>&1 </dev/null; }
    store_settings() { # NAME=VALUE...: these values and no others
        forget_settings
        local pair
        for pair in "$@"; do
            wine reg add "$settings_key" /v "${pair%%=*}" /d "${pair#*=}" /f >/dev/null 2>&1 </dev/null
        done
    }
    stored_settings() { # NAME=VALUE lines
        wine reg query "$settings_key" 2>/dev/null </dev/null | tr -d '\r' \
            | sed -n 's/^ *\([^ ]*\) *REG_SZ *\(.*\)$/\1=\2/p'
    }
    native_path() { printf '%s' "${1//\//\\}"; }
else
    under_wine=0
    settings_file="$XDG_CONFIG_HOME/Larkspool/Larkspool.ini"
    forget_settings() { rm -f "$settings_file"; }
    store_settings() {
        mkdir -p "$(dirname "$settings_file")"
        printf '[Larkspool]\n' >"$settings_file"
        printf '%s\n' "$@" >>"$settings_file"
    }
    stored_settings() { [[ -f $settings_file ]] && sed -n '/=/p' "$settings_file"; }
    native_path() { printf '%s' "$1"; }
fi
# linux_only WHAT: a part of a scenario that the Windows program cannot meet.
linux_only() {
    if ((under_wine)); then
        echo "NOT UNDER WINE: $*"
        return 1
    fi
}
