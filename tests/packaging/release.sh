#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The release artifacts are reproducible: the source tarball and the Debian
# package made twice (the package from this build) are the same bytes, every
# member carries the time of the last commit, and the release notes are the
# version's entry of CHANGELOG.md. scripts/release.sh makes them the same way.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/layout.sh"
source "$LARKSPOOL_SOURCE_DIR/scripts/lib/release.sh"
: "${CPACK_COMMAND:?}"
for tool in git dpkg-deb ar tar gzip; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps.sh)"
done
git -C "$LARKSPOOL_SOURCE_DIR" rev-parse --verify -q HEAD >/dev/null || skip "the sources are not a git checkout"

version=$(release_version "$LARKSPOOL_SOURCE_DIR")
[[ $version == "$LARKSPOOL_VERSION" ]] || fail "release_version read '$version', the build has $LARKSPOOL_VERSION"
SOURCE_DATE_EPOCH=$(release_epoch "$LARKSPOOL_SOURCE_DIR")
export SOURCE_DATE_EPOCH
[[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || { fail "no commit time: '$SOURCE_DATE_EPOCH'"; exit 1; }

# The tarball, twice; the second with another umask and time zone.
mkdir -p "$work/a" "$work/b"
release_tarball "$LARKSPOOL_SOURCE_DIR" "$version" "$work/a" || fail "release_tarball failed"
(umask 077 && TZ=Pacific/Kiritimati release_tarball "$LARKSPOOL_SOURCE_DIR" "$version" "$work/b") || fail "release_tarball failed"
tarball=larkspool-$version.tar.gz
cmp "$work/a/$tarball" "$work/b/$tarball" || fail "two tarballs of one commit differ"
[[ $(od -An -tu1 -j4 -N4 "$work/a/$tarball" | tr -d ' \n') == 0000 ]] || fail "the tarball's gzip header carries a time"
tar -tzvf "$work/a/$tarball" --full-time --numeric-owner >"$work/tar-list" || fail "tar cannot list $tarball"
for file in CMakeLists.txt LICENSE CHANGELOG.md scripts/release.sh; do
    grep -q " larkspool-$version/$file\$" "$work/tar-list" || fail "$tarball lacks larkspool-$version/$file"
done
commit_time=$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')
awk '{ print $4 " " $5 }' "$work/tar-list" | sort -u >"$work/tar-times"
[[ $(cat "$work/tar-times") == "$commit_time" ]] || fail "tarball member times $(tr '\n' ' ' <"$work/tar-times")are not the commit's $commit_time"

# The package, twice from this build; the second in another time zone.
mkdir -p "$work/da" "$work/db"
release_deb "$LARKSPOOL_BUILD_DIR" "$work/da" || { fail "release_deb failed"; exit 1; }
(TZ=Pacific/Kiritimati release_deb "$LARKSPOOL_BUILD_DIR" "$work/db") || { fail "release_deb failed"; exit 1; }
deb=larkspool_${LARKSPOOL_DEB_VERSION:?}_$(dpkg --print-architecture).deb
[[ -f $work/da/$deb ]] || { fail "no $deb in: $(ls "$work/da")"; exit 1; }
cmp "$work/da/$deb" "$work/db/$deb" || fail "two packages of one build differ"
# Every time in it is the commit's: the ar members and both archives' entries.
ar tv "$work/da/$deb" >"$work/ar-list" || fail "ar cannot list $deb"
ar_date=$(LC_ALL=C TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%b %e %H:%M %Y' | tr -s ' ')
while IFS= read -r line; do
    [[ $(tr -s ' ' <<<"$line") == *" $ar_date "* ]] || fail "ar member not of the commit's time ($ar_date): $line"
done <"$work/ar-list"
dpkg-deb --fsys-tarfile "$work/da/$deb" | tar -tv --full-time >"$work/data-list" || fail "cannot list the package's files"
awk '{ print $4 " " $5 }' "$work/data-list" | sort -u >"$work/data-times"
[[ $(TZ=UTC cat "$work/data-times") == "$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')" ]] \
    || fail "package file times $(tr '\n' ' ' <"$work/data-times")are not the commit's"

# The release notes: this version's entry, below the Unreleased section.
notes=$(release_notes "$LARKSPOOL_SOURCE_DIR/CHANGELOG.md" "$version")
[[ $(head -1 <<<"$notes") =~ ^##\ \[$version\]\ -\ [0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || fail "release notes start '$(head -1 <<<"$notes")'"
date=${notes##*"] - "} && date=${date%%$'\n'*}
grep -q "<release version=\"$version\" date=\"$date\"" "${LARKSPOOL_METAINFO:?}" \
    || fail "the metainfo does not date $version $date as CHANGELOG.md does"
(($(wc -l <<<"$notes") > 3)) || fail "release notes of $version are empty"
grep -q '^## \[' <<<"$(tail -n +2 <<<"$notes")" && fail "release notes run into the next version"
first=$(grep -m1 '^## \[' "$LARKSPOOL_SOURCE_DIR/CHANGELOG.md")
[[ $first == "## [Unreleased]" ]] || fail "CHANGELOG.md does not open with an Unreleased section: $first"
[[ -z $(release_notes "$LARKSPOOL_SOURCE_DIR/CHANGELOG.md" 0.0.0.0) ]] || fail "release notes of a version without an entry"

exit $((failures > 0))
