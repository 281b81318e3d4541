#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An edit while another program has left a lot of unwritten data on the same
# disk (a game download, a build): `larkspool-cli add` on a quiet disk and
# right after 512 MiB were written without a sync, each against its floor, a
# floor of small processes that copy Ships.xml atomically (copy, fdatasync,
# rename, fsync of the folder) under the same load.
#
#   bench/edit_under_load.sh [BUILD_DIR] [ROUNDS] [DIRTY_MIB]
#
# Prints medians in milliseconds and the ratios. The scratch folder lies on
# the disk of the build folder (that is the disk whose cache gets dirty).
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
rounds=${2:-9}
dirty_mib=${3:-512}
cli=$build/src/larkspool-cli
[[ -x $cli ]] || { echo "no $cli: build first" >&2; exit 2; }

scratch=$(mktemp -d "$build/edit-under-load.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prg=$scratch/prg
mkdir -p "$prg"
"$cli" --program-dir "$prg" init >/dev/null

floor() {
    local file=$prg/XMLF/Ships.xml
    cp "$file" "$file.floor-tmp"
    sync -d "$file.floor-tmp"
    mv "$file.floor-tmp" "$file"
    sync "$prg/XMLF"
}

edit() {
    "$cli" --program-dir "$prg" add Schoner >/dev/null
    "$cli" --program-dir "$prg" remove 1 >/dev/null 2>&1 || true
}

# Milliseconds of one call of $1, with or without dirty data before it.
measure() {
    local what=$1 load=$2
    sync
    if [[ $load == loaded ]]; then
        dd if=/dev/zero of="$scratch/other-program.bin" bs=1M count="$dirty_mib" status=none
    fi
    local start end
    start=$(date +%s%N)
    "$what"
    end=$(date +%s%N)
    rm -f "$scratch/other-program.bin"
    echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

declare -A result
for load in quiet loaded; do
    for what in edit floor; do
        samples=()
        for ((i = 0; i < rounds; ++i)); do
            samples+=("$(measure "$what" "$load")")
        done
        result[$what.$load]=$(printf '%s\n' "${samples[@]}" | median)
    done
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
echo "rounds $rounds, ${dirty_mib} MiB unwritten before each loaded run, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-28s %8s %8s %8s\n' "" quiet loaded "loaded/quiet"
printf '%-28s %6s ms %6s ms %8s\n' "add + remove (two processes)" "${result[edit.quiet]}" "${result[edit.loaded]}" \
    "$(ratio "${result[edit.loaded]}" "${result[edit.quiet]}")"
printf '%-28s %6s ms %6s ms %8s\n' "floor: atomic rewrite" "${result[floor.quiet]}" "${result[floor.loaded]}" \
    "$(ratio "${result[floor.loaded]}" "${result[floor.quiet]}")"
