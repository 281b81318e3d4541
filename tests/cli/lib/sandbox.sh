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
