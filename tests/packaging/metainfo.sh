#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metainfo (as configured in the build) passes
# `appstreamcli validate --no-net`.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/layout.sh"
: "${LARKSPOOL_METAINFO:?}"
command -v appstreamcli >/dev/null || skip "appstreamcli is missing (package appstream: scripts/install-deps.sh)"
appstreamcli validate --no-net "$LARKSPOOL_METAINFO" >"$work/log" 2>&1 || fail "appstreamcli validate: $(cat "$work/log")"
cat "$work/log"
grep -q '@[A-Z_]*@' "$LARKSPOOL_METAINFO" && fail "unreplaced placeholders: $(grep -o '@[A-Z_]*@' "$LARKSPOOL_METAINFO" | sort -u | tr '\n' ' ')"
grep -q "<project_license>GPL-3.0-or-later AND CC-BY-3.0 AND OFL-1.1</project_license>" "$LARKSPOOL_METAINFO" \
    || fail "project_license: $(grep -o '<project_license>.*</project_license>' "$LARKSPOOL_METAINFO")"
[[ $(grep -c "<category>" "$LARKSPOOL_METAINFO") == 1 ]] || fail "not exactly one category"
grep -q "<mediatype>application/x-larkspool</mediatype>" "$LARKSPOOL_METAINFO" || fail "the metainfo names no application/x-larkspool"
grep -qi "example" "$LARKSPOOL_METAINFO" && fail "placeholder addresses: $(grep -i example "$LARKSPOOL_METAINFO")"
exit $((failures > 0))
