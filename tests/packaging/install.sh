#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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
doc=$usr/share/doc/larkspool
for pair in "README.md:README.md" "CREDITS.md:resources/CREDITS.md" "OFL.txt:resources/fonts/OFL.txt" \
            "Info.html:resources/datapack/XMLF/Info.html" "Info_en.html:resources/info/Info_en.html" \
            "cli.md:docs/cli.md"; do
    cmp -s "$doc/${pair%%:*}" "$LARKSPOOL_SOURCE_DIR/${pair#*:}" \
        || fail "share/doc/larkspool/${pair%%:*} differs from ${pair#*:}"
done
for preset in "$LARKSPOOL_SOURCE_DIR"/docs/presets/*.larkspool; do
    cmp -s "$doc/presets/$(basename "$preset")" "$preset" || fail "presets/$(basename "$preset") differs"
done
# Compressed as Debian wants them: gzip at its best, without name or time.
for pair in "share/man/man1/larkspool.1.gz:packaging/larkspool.1" \
            "share/man/man1/larkspool-cli.1.gz:packaging/larkspool-cli.1" \
            "share/doc/larkspool/changelog.gz:CHANGELOG.md"; do
    gz=$usr/${pair%%:*}
    gzip -dc "$gz" | cmp -s - "$LARKSPOOL_SOURCE_DIR/${pair#*:}" || fail "${pair%%:*} does not unpack to ${pair#*:}"
    [[ $(od -An -tu1 -j4 -N4 "$gz" | tr -d ' \n') == 0000 ]] || fail "${pair%%:*} carries a time"
    [[ $(od -An -tu1 -j3 -N1 "$gz" | tr -d ' ') == 0 ]] || fail "${pair%%:*} carries a file name"
done
# The shell completion is what the installed program writes for itself.
for pair in "bash:share/bash-completion/completions/larkspool-cli" "zsh:share/zsh/vendor-completions/_larkspool-cli"; do
    "$usr/bin/larkspool-cli" --lang en completion "${pair%%:*}" | cmp -s - "$usr/${pair#*:}" \
        || fail "${pair#*:} is not the program's ${pair%%:*} completion"
done
# The Debian changelog names the package's version and its maintainer.
top=$(gzip -dc "$doc/changelog.Debian.gz" | head -1)
[[ $top == "larkspool (${LARKSPOOL_DEB_VERSION:?}) "* ]] || fail "changelog.Debian.gz starts '$top'"
gzip -dc "$doc/changelog.Debian.gz" | grep -Eq '^ -- [^<]+ <[^@>]+@[^>]+>  [A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} ' \
    || fail "changelog.Debian.gz has no signature line"
grep -q "^Files: \*\$" "$doc/copyright" && grep -q "^License: GPL-3.0-or-later\$" "$doc/copyright" \
    || fail "the copyright file does not put the program under GPL-3.0-or-later"
grep -q "@[A-Z_]*@" "$doc/copyright" && fail "the copyright file keeps placeholders"
for size in $LARKSPOOL_ICON_SIZES; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ -f $icon ]] || continue
    got=$(png_size "$icon")
    [[ $got == "${size}x${size}" ]] || fail "icon ${size}x${size} is $got"
done

# The desktop entry starts a program and shows an icon that the install holds;
# it opens the files of the MIME type the install defines.
desktop="$usr/share/applications/$id.desktop"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ -n $exec_name && -x $usr/bin/$exec_name ]] || fail "Exec=$exec_name is not an installed program"
grep -qx "Exec=larkspool %f" "$desktop" || fail "the desktop entry does not hand the window a file: $(grep ^Exec= "$desktop")"
mime=$usr/share/mime/packages/$id.xml
grep -qx "MimeType=application/x-larkspool;" "$desktop" || fail "the desktop entry opens no application/x-larkspool"
grep -q '<mime-type type="application/x-larkspool">' "$mime" && grep -q '<glob pattern="\*.larkspool"/>' "$mime" \
    || fail "$id.xml does not make *.larkspool application/x-larkspool"
if command -v update-mime-database >/dev/null; then
    # A MIME database built from it (in a copy) knows the glob.
    cp -r "$usr/share/mime" "$work/mime"
    update-mime-database "$work/mime" >"$work/mime.log" 2>&1 || fail "update-mime-database: $(cat "$work/mime.log")"
    grep -qx "application/x-larkspool:\*\.larkspool" "$work/mime/globs" || fail "no *.larkspool glob in the built MIME database"
fi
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
[[ $code == 0 && $out == "larkspool-cli $LARKSPOOL_VERSION" ]] || fail "installed version: exit $code, printed '$out' $(cat "$work/err")"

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
