# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/release.sh and by the packaging test that makes each
# artifact twice and compares the bytes.
#
#   release_version ROOT             the version in ROOT/CMakeLists.txt
#   release_epoch ROOT               the time of ROOT's last commit (seconds)
#   release_tarball ROOT VERSION OUT OUT/larkspool-VERSION.tar.gz from HEAD
#   release_deb BUILD OUT            the Debian package of BUILD into OUT
#   release_notes CHANGELOG VERSION  that version's entry of CHANGELOG.md
#
# Every artifact depends on the sources and SOURCE_DATE_EPOCH only: no file
# times of the checkout, no user names, no order of a folder listing.

release_version() {
    sed -n 's/^project(Larkspool VERSION \([0-9.]*\).*/\1/p' "$1/CMakeLists.txt"
}

release_epoch() {
    git -C "$1" log -1 --format=%ct
}

release_tarball() {
    local root=$1 version=$2 out=$3
    # git archive stamps every entry with the commit's time and writes no
    # owner names; gzip -n leaves out its own name and time.
    git -C "$root" archive --format=tar --prefix="larkspool-$version/" HEAD \
        | gzip -9n >"$out/larkspool-$version.tar.gz"
}

release_deb() {
    local build=$1 out=$2 staging
    : "${SOURCE_DATE_EPOCH:?release_deb needs SOURCE_DATE_EPOCH}"
    staging=$(mktemp -d)
    # CPack stamps the archive members with SOURCE_DATE_EPOCH; umask and
    # TZ would otherwise reach the modes and the ar header.
    if ! (cd "$build" && umask 022 && TZ=UTC "${CPACK_COMMAND:-cpack}" -G DEB -B "$staging") >"$staging.log" 2>&1; then
        cat "$staging.log" >&2
        rm -rf "$staging" "$staging.log"
        return 1
    fi
    cp "$staging"/*.deb "$out/"
    rm -rf "$staging" "$staging.log"
}

release_notes() {
    local changelog=$1 version=$2
    # From the version's heading to the next heading of a version or the
    # link definitions at the end; without trailing blank lines.
    awk -v v="$version" '
        /^## \[/ { if (found) exit; if (index($0, "## [" v "]") == 1) found = 1 }
        /^\[[^]]+\]: / { if (found) exit }
        found { print }
    ' "$changelog" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}
