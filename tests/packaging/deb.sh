#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: built by CPack under its fixed name, holding exactly the
# installed files below /usr, with its control fields and the runtime
# dependencies dpkg-shlibdeps found, and without an error or a warning of
# lintian where lintian is installed.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/layout.sh"
: "${CPACK_COMMAND:?}"
for tool in dpkg dpkg-deb dpkg-shlibdeps file readelf; do
    command -v "$tool" >/dev/null || skip "$tool is missing (packages dpkg, dpkg-dev, file, binutils: scripts/install-deps.sh)"
done

out="$work/out"
(cd "$LARKSPOOL_BUILD_DIR" && "$CPACK_COMMAND" -G DEB -B "$out") >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; exit 1; }
arch=$(dpkg --print-architecture)
deb="$out/larkspool_${LARKSPOOL_DEB_VERSION:?}_${arch}.deb"
[[ -f $deb ]] || { fail "no $(basename "$deb") in: $(ls "$out")"; exit 1; }

# File list (directories left out), owners and modes.
dpkg-deb -c "$deb" >"$work/contents" || fail "dpkg-deb -c failed"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$work/contents" | LC_ALL=C sort >"$work/got"
installed_files | sed 's|^|usr/|' >"$work/want"
diff -u "$work/want" "$work/got" >&2 || fail "package files differ from the expected list"
for program in larkspool larkspool-cli; do
    grep -Eq "^-rwxr-xr-x root/root .* \./usr/bin/$program\$" "$work/contents" \
        || fail "usr/bin/$program: $(grep "/bin/$program\$" "$work/contents")"
done
grep -Eq "^-rw-r--r-- root/root .* \./usr/share/doc/larkspool/copyright\$" "$work/contents" \
    || fail "usr/share/doc/larkspool/copyright not 0644 root/root"

# Control fields.
dpkg-deb -I "$deb" >"$work/info" || fail "dpkg-deb -I failed"
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == larkspool ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$LARKSPOOL_DEB_VERSION" && $LARKSPOOL_DEB_VERSION == "$LARKSPOOL_VERSION"-* ]] \
    || fail "Version: $(field Version)"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Section) == utils ]] || fail "Section: $(field Section)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ $(field Maintainer) != *example* && $(field Homepage) == https://* && $(field Homepage) != *example* ]] \
    || fail "placeholder Maintainer or Homepage: $(field Maintainer) $(field Homepage)"
description=$(field Description)
[[ $description == *"Anno 1800"* && $description == *"German and English"* ]] || fail "Description: $description"
depends=$(field Depends)
for dependency in qt6-qpa-plugins libqt6core6 libqt6gui6 libqt6widgets6 libpugixml1v5 libzip4 libc6 libstdc++6; do
    [[ ", $depends," == *", $dependency"[\ ,]* ]] || fail "Depends lacks $dependency: $depends"
done
# The binaries are stripped in the package.
mkdir -p "$work/x" && dpkg-deb -x "$deb" "$work/x"
for program in larkspool larkspool-cli; do
    file "$work/x/usr/bin/$program" | grep -q ', stripped' || fail "usr/bin/$program is not stripped"
    # libzip (and libcrypto behind it) is loaded only when a data pack is read.
    readelf -d "$work/x/usr/bin/$program" | grep -q 'NEEDED.*libzip' && fail "usr/bin/$program links libzip"
done

# lintian: no error, no warning. The package overrides one warning, with its
# reason (packaging/lintian-overrides): initial-upload-closes-no-bugs, as it
# is not uploaded to Debian. The information tags are printed, not checked;
# those lintian 2.116 gives and that are kept:
# - hardening-no-fortify-functions for larkspool-cli: it is built with
#   _FORTIFY_SOURCE=2 (larkspool calls __printf_chk), but its own calls of
#   memcpy, memmove, memset and read have no size the compiler knows, so none
#   is replaced by a checked one;
# - possible-documentation-but-no-doc-base-registration: the information pages
#   are HTML in the doc folder; doc-base registration is optional;
# - spelling-error-in-binary: German texts ("Programm", "Programms") and
#   chance letters in the compressed pictures ("WHe", "mOR", "wtH").
if command -v lintian >/dev/null; then
    lintian --display-info --fail-on error,warning "$deb" >"$work/lintian" 2>&1
    status=$?
    cat "$work/lintian"
    grep -E '^[EW]: ' "$work/lintian" >&2 && fail "lintian reports errors or warnings"
    ((status == 0)) || fail "lintian ended with status $status"
else
    echo "lintian is missing (package lintian: scripts/install-deps.sh): the package is not checked by it"
fi

exit $((failures > 0))
