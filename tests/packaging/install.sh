#!/usr/bin/env bash
# `cmake --install` with DESTDIR and the prefix /usr: exactly the expected files,
# each in place and intact, and the installed larkspool-cli keeps its working
# folder in the user's data folder, not beside itself (also as root, who could
# write there).
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/layout.sh"
: "${CMAKE_COMMAND:?}"

stage="$work/stage"
DESTDIR="$stage" "$CMAKE_COMMAND" --install "$LARKSPOOL_BUILD_DIR" --prefix /usr >"$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; fail "cmake --install failed"; exit 1; }
usr="$stage/usr"

# The file list, nothing more and nothing less.
(cd "$stage" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/got"
installed_files | sed 's|^|usr/|' >"$work/want"
diff -u "$work/want" "$work/got" >&2 || fail "installed files differ from the expected list"

for program in larkspool larkspool-cli; do
    [[ -x $usr/bin/$program ]] || fail "bin/$program is not executable"
done
id=$LARKSPOOL_APP_ID
for pair in "CREDITS.md:resources/CREDITS.md" "OFL.txt:resources/fonts/OFL.txt" \
            "Info.html:resources/datapack/XMLF/Info.html" "cli.md:docs/cli.md"; do
    cmp -s "$usr/share/doc/larkspool/${pair%%:*}" "$LARKSPOOL_SOURCE_DIR/${pair#*:}" \
        || fail "share/doc/larkspool/${pair%%:*} differs from ${pair#*:}"
done
cmp -s "$usr/share/man/man1/larkspool-cli.1" "$LARKSPOOL_SOURCE_DIR/packaging/larkspool-cli.1" \
    || fail "the man page differs from packaging/larkspool-cli.1"
for size in $LARKSPOOL_ICON_SIZES; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ -f $icon ]] || continue
    got=$(png_size "$icon")
    [[ $got == "${size}x${size}" ]] || fail "icon ${size}x${size} is $got"
done

# The desktop entry starts a program and shows an icon that the install holds.
desktop="$usr/share/applications/$id.desktop"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ -n $exec_name && -x $usr/bin/$exec_name ]] || fail "Exec=$exec_name is not an installed program"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f $usr/share/icons/hicolor/256x256/apps/$icon_name.png ]] || fail "Icon=$icon_name is not an installed icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$usr/share/metainfo/$id.metainfo.xml" \
    || fail "the metainfo does not launch $id.desktop"
grep -q "<release version=\"$LARKSPOOL_VERSION\"" "$usr/share/metainfo/$id.metainfo.xml" \
    || fail "the metainfo has no release $LARKSPOOL_VERSION"

# Run the installed CLI with a fresh home, in German (its texts follow the
# system language).
export HOME="$work/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cli="$usr/bin/larkspool-cli"
out=$("$cli" version 2>"$work/err"); code=$?
[[ $code == 0 && $out == "$LARKSPOOL_VERSION" ]] || fail "installed version: exit $code, printed '$out' $(cat "$work/err")"

xmlf="$HOME/.local/share/Larkspool/XMLF"
out=$("$cli" init 2>"$work/err"); code=$?
[[ $code == 0 ]] || fail "installed init: exit $code $(cat "$work/err")"
[[ $out == "Der Arbeitsordner $xmlf wurde angelegt." ]] || fail "installed init printed '$out'"
diff -r "$LARKSPOOL_SOURCE_DIR/resources/datapack/XMLF" "$xmlf" >/dev/null || fail "init: $xmlf differs from the data pack"
# The folder is kept there: the next command finds it.
lfnr=$("$cli" add Frachtschiff 2>"$work/err"); code=$?
[[ $code == 0 && -n $lfnr ]] || fail "installed add: exit $code $(cat "$work/err")"
grep -q "$lfnr" "$xmlf/StartShips.xml" || fail "add did not write $xmlf/StartShips.xml"
# Nothing beside the program, not even a probe file.
listing=$(ls -A "$usr/bin" | tr '\n' ' ')
[[ $listing == "larkspool larkspool-cli " ]] || fail "the program folder holds '$listing'"

exit $((failures > 0))
