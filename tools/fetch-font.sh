#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Extracts the bold face of the OFL font "Heuristica" from Debian's
# texlive-fonts-extra package into resources/fonts/. Run once by hand when the
# font is to be refreshed; the build only uses the committed files.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
scratch="${FONT_SCRATCH:-/tmp/larkspool-font}"
dest="$repo/resources/fonts"

mkdir -p "$scratch" "$dest"
cd "$scratch"
if ! ls texlive-fonts-extra_*.deb >/dev/null 2>&1; then
  apt-get download texlive-fonts-extra
fi
deb="$(ls texlive-fonts-extra_*.deb | head -n1)"
rm -rf root
mkdir root
# Only the Heuristica files are needed; the package is large.
dpkg-deb --fsys-tarfile "$deb" | tar -x -C root --wildcards '*heuristica*'

bold="$(find root -iname 'Heuristica-Bold.otf' | head -n1)"
if [ -z "$bold" ]; then
  echo "Heuristica-Bold.otf not found in $deb" >&2
  exit 1
fi
cp "$bold" "$dest/Heuristica-Bold.otf"

# The package carries no separate licence file for Heuristica; the font's own
# name table says: OFL 1.1 with Reserved Font Name Heuristica. Write that
# notice followed by the licence text.
cat > "$dest/OFL.txt" <<'OFL'
Heuristica (bold face, file Heuristica-Bold.otf)
Copyright (c) 2008-2012 Andrey V. Panov (panov@canopus.iacp.dvo.ru),
with Reserved Font Name Heuristica.
Based on Utopia: Copyright 1989, 1991 Adobe Systems Incorporated. All rights
reserved. Utopia is either a registered trademark or trademark of Adobe Systems
Incorporated in the United States and/or other countries. Used under license.

This Font Software is licensed under the SIL Open Font License, Version 1.1.
Source: Debian package texlive-fonts-extra, file
usr/share/texlive/texmf-dist/fonts/opentype/public/heuristica/Heuristica-Bold.otf

-----------------------------------------------------------------------------

SIL OPEN FONT LICENSE

Version 1.1 - 26 February 2007

PREAMBLE

The goals of the Open Font License (OFL) are to stimulate worldwide development of collaborative font projects, to support the font creation efforts of academic and linguistic communities, and to provide a free and open framework in which fonts may be shared and improved in partnership with others.

The OFL allows the licensed fonts to be used, studied, modified and redistributed freely as long as they are not sold by themselves. The fonts, including any derivative works, can be bundled, embedded, redistributed and/or sold with any software provided that any reserved names are not used by derivative works. The fonts and derivatives, however, cannot be released under any other type of license. The requirement for fonts to remain under this license does not apply to any document created using the fonts or their derivatives.

DEFINITIONS

"Font Software" refers to the set of files released by the Copyright Holder(s) under this license and clearly marked as such. This may include source files, build scripts and documentation.

"Reserved Font Name" refers to any names specified as such after the copyright statement(s).

"Original Version" refers to the collection of Font Software components as distributed by the Copyright Holder(s).

"Modified Version" refers to any derivative made by adding to, deleting, or substituting — in part or in whole — any of the components of the Original Version, by changing formats or by porting the Font Software to a new environment.

"Author" refers to any designer, engineer, programmer, technical writer or other person who contributed to the Font Software.

PERMISSION & CONDITIONS

Permission is hereby granted, free of charge, to any person obtaining a copy of the Font Software, to use, study, copy, merge, embed, modify, redistribute, and sell modified and unmodified copies of the Font Software, subject to the following conditions:

1) Neither the Font Software nor any of its individual components, in Original or Modified Versions, may be sold by itself.

2) Original or Modified Versions of the Font Software may be bundled, redistributed and/or sold with any software, provided that each copy contains the above copyright notice and this license. These can be included either as stand-alone text files, human-readable headers or in the appropriate machine-readable metadata fields within text or binary files as long as those fields can be easily viewed by the user.

3) No Modified Version of the Font Software may use the Reserved Font Name(s) unless explicit written permission is granted by the corresponding Copyright Holder. This restriction only applies to the primary font name as presented to the users.

4) The name(s) of the Copyright Holder(s) or the Author(s) of the Font Software shall not be used to promote, endorse or advertise any Modified Version, except to acknowledge the contribution(s) of the Copyright Holder(s) and the Author(s) or with their explicit written permission.

5) The Font Software, modified or unmodified, in part or in whole, must be distributed entirely under this license, and must not be distributed under any other license. The requirement for fonts to remain under this license does not apply to any document created using the Font Software.

TERMINATION

This license becomes null and void if any of the above conditions are not met.

DISCLAIMER

THE FONT SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO ANY WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT OF COPYRIGHT, PATENT, TRADEMARK, OR OTHER RIGHT. IN NO EVENT SHALL THE COPYRIGHT HOLDER BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, INCLUDING ANY GENERAL, SPECIAL, INDIRECT, INCIDENTAL, OR CONSEQUENTIAL DAMAGES, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF THE USE OR INABILITY TO USE THE FONT SOFTWARE OR FROM OTHER DEALINGS IN THE FONT SOFTWARE.
OFL
echo "Wrote $dest/Heuristica-Bold.otf and $dest/OFL.txt (from $(basename "$deb"))"
