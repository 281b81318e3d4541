#!/usr/bin/env bash
# The AppStream metainfo (as configured in the build) passes
# `appstreamcli validate --no-net`.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/layout.sh"
: "${LARKSPOOL_METAINFO:?}"
command -v appstreamcli >/dev/null || skip "appstreamcli is missing (package appstream: scripts/install-deps.sh)"
appstreamcli validate --no-net "$LARKSPOOL_METAINFO" >"$work/log" 2>&1 || fail "appstreamcli validate: $(cat "$work/log")"
cat "$work/log"
grep -q '@[A-Z_]*@' "$LARKSPOOL_METAINFO" && fail "unreplaced placeholders: $(grep -o '@[A-Z_]*@' "$LARKSPOOL_METAINFO" | sort -u | tr '\n' ' ')"
exit $((failures > 0))
