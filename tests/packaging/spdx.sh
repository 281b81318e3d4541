#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file and script of the project names its licence in its first
# lines: "SPDX-License-Identifier: GPL-3.0-or-later" (after a "#!" line where
# there is one), so that a file copied out of the tree keeps it.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/layout.sh"
cd "$LARKSPOOL_SOURCE_DIR" || exit 1

# The files: tracked and new ones, without ignored build output.
if git rev-parse --verify -q HEAD >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard >"$work/all"
else
    find . -path ./.git -prune -o -path './build*' -prune -o -path ./dist -prune -o -type f -print \
        | sed 's|^\./||' >"$work/all"
fi
grep -E '(\.(cpp|h|c|sh|py|cmake)|(^|/)CMakeLists\.txt|^\.ci/run)$' "$work/all" | LC_ALL=C sort -u >"$work/files"
count=$(wc -l <"$work/files")
((count > 200)) || fail "found only $count source files and scripts"

while IFS= read -r file; do
    [[ -f $file ]] || continue # deleted, not yet committed
    head -n 3 "$file" | grep -Eq '^(//|#) SPDX-License-Identifier: GPL-3\.0-or-later$' \
        || fail "$file: no 'SPDX-License-Identifier: GPL-3.0-or-later' in its first lines"
done <"$work/files"
echo "$count files checked"
exit $((failures > 0))
