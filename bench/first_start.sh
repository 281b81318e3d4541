#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The first start: `larkspool-cli init` unpacks the data pack the program
# carries into a new working folder, against a floor of the least that can
# give the same folder: `cp -r` of the delivered files and one `sync -f` of
# their file system, both as processes, taking turns.
#
#   bench/first_start.sh [BUILD_DIR] [ROUNDS]
#
# Prints the medians in milliseconds and the ratio. The scratch folder lies
# on the disk of the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(cd "${1:-build}" && pwd)
rounds=${2:-15}
cli=$build/src/larkspool-cli
delivered=$PWD/resources/datapack/XMLF
[[ -x $cli ]] || { echo "no $cli: build first" >&2; exit 2; }

scratch=$(mktemp -d "$build/first-start.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

program() { "$cli" --program-dir "$1" init >/dev/null 2>&1; }
floor() {
    cp -r "$delivered" "$1/XMLF"
    sync -f "$1/XMLF"
}

# Microseconds of one call of $1 into a new empty folder.
measure() {
    local folder
    folder=$(mktemp -d "$scratch/run.XXXXXX")
    sync
    local start end
    start=$(date +%s%N)
    "$1" "$folder"
    end=$(date +%s%N)
    [[ -f $folder/XMLF/Ships.xml ]] || { echo "$1 left no working folder" >&2; exit 1; }
    rm -rf "$folder"
    echo $(((end - start) / 1000))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

program_samples=()
floor_samples=()
for ((i = 0; i < rounds; ++i)); do
    if ((i % 2)); then
        floor_samples+=("$(measure floor)")
        program_samples+=("$(measure program)")
    else
        program_samples+=("$(measure program)")
        floor_samples+=("$(measure floor)")
    fi
done
p=$(printf '%s\n' "${program_samples[@]}" | median)
f=$(printf '%s\n' "${floor_samples[@]}" | median)
echo "rounds $rounds, $(find "$delivered" -type f | wc -l) files, load $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v v="$p" 'BEGIN { printf "%-36s %6.1f ms\n", "larkspool-cli init", v / 1000 }'
awk -v v="$f" 'BEGIN { printf "%-36s %6.1f ms\n", "floor: cp -r and sync -f", v / 1000 }'
awk -v a="$p" -v b="$f" 'BEGIN { printf "%-36s %6.2fx\n", "ratio", (b > 0 ? a / b : 0) }'
