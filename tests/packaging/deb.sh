#!/usr/bin/env bash
# The Debian package: built by CPack under its fixed name, holding exactly the
# installed files below /usr, with its control fields and the runtime
# dependencies dpkg-shlibdeps found.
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
deb="$out/larkspool_${LARKSPOOL_VERSION}_${arch}.deb"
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
[[ $(field Version) == "$LARKSPOOL_VERSION" ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ $(field Description) == *"Anno 1800"* ]] || fail "Description: $(field Description)"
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

exit $((failures > 0))
