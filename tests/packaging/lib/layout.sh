# SPDX-License-Identifier: GPL-3.0-or-later
# Shared set-up of the packaging checks: a scratch folder removed at exit, the
# failure counter, and the files an installation must hold below its prefix.
# Source it, then use fail; end the check with `exit $((failures > 0))`.
: "${LARKSPOOL_BUILD_DIR:?}" "${LARKSPOOL_SOURCE_DIR:?}" "${LARKSPOOL_VERSION:?}" "${LARKSPOOL_APP_ID:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
skip() { echo "SKIP: $*"; exit 77; }

# Every file below the prefix, relative to it, sorted.
installed_files() {
    local id=$LARKSPOOL_APP_ID size
    {
        printf '%s\n' bin/larkspool bin/larkspool-cli \
            "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" "share/mime/packages/$id.xml" \
            share/man/man1/larkspool.1.gz share/man/man1/larkspool-cli.1.gz \
            share/doc/larkspool/README.md share/doc/larkspool/CREDITS.md share/doc/larkspool/OFL.txt \
            share/doc/larkspool/Info.html share/doc/larkspool/Info_en.html \
            share/doc/larkspool/cli.md share/doc/larkspool/copyright \
            share/doc/larkspool/changelog.gz share/doc/larkspool/changelog.Debian.gz \
            share/lintian/overrides/larkspool \
            share/bash-completion/completions/larkspool-cli share/zsh/vendor-completions/_larkspool-cli
        (cd "$LARKSPOOL_SOURCE_DIR/docs/presets" && ls -- *.larkspool) | sed 's|^|share/doc/larkspool/presets/|'
        # The picture work larkspool-cli loads when a mod run draws.
        [[ -z ${LARKSPOOL_PICTURE_WORK_INSTALLED:-} ]] || echo "$LARKSPOOL_PICTURE_WORK_INSTALLED"
        for size in ${LARKSPOOL_ICON_SIZES:?}; do
            echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
    } | LC_ALL=C sort
}

# Width and height of a PNG, from its header.
png_size() {
    local bytes
    bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' \n' ' ')
    read -r w0 w1 w2 w3 h0 h1 h2 h3 <<<"$bytes"
    echo "$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))x$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))"
}
