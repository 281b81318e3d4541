#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (fuzz/) with Clang in build-fuzz and runs each
# for a while, starting from its seed corpus in fuzz/corpus/<name>.
#
#   scripts/run-fuzz.sh [SECONDS-PER-TARGET] [TARGET...]
#
# Defaults: 60 seconds, every target. New inputs that reach new code collect in
# build-fuzz/corpus/<name>; a crash leaves its input in
# build-fuzz/artifacts/<name>/ (emptied when the target starts) and makes the
# script fail. The log of each run is build-fuzz/logs/<name>.log. LARKSPOOL_FUZZ_BUILD
# names another build folder; LARKSPOOL_FUZZ_JOBS runs that many fuzzing
# processes per target (default 1).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if [[ $# -gt 0 ]]; then shift; fi
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(fuzz_xml fuzz_scanner fuzz_datapack)
build=${LARKSPOOL_FUZZ_BUILD:-build-fuzz}
jobs=${LARKSPOOL_FUZZ_JOBS:-1}

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLARKSPOOL_FUZZ=ON \
    -DLARKSPOOL_BUILD_TESTS=OFF -DLARKSPOOL_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
summary=()
for target in "${targets[@]}"; do
    name=${target#fuzz_}
    corpus="$build/corpus/$name"
    artifacts="$build/artifacts/$name/"
    log="$build/logs/$name.log"
    rm -rf "$artifacts"   # only this run's crashes count
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -print_final_stats=1
             -artifact_prefix="$artifacts")
    if [[ $target != fuzz_datapack ]]; then options+=(-dict=fuzz/xml.dict); fi
    if [[ $jobs -gt 1 ]]; then options+=(-fork="$jobs"); fi
    echo "--- $target: $seconds s"
    code=0
    "$build/fuzz/$target" "${options[@]}" "$corpus" "fuzz/corpus/$name" >"$log" 2>&1 || code=$?
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{s += $2} END {print s + 0}')
    crashes=$(find "$artifacts" -type f | wc -l)
    summary+=("$(printf '%-14s %12s runs  %3s crash inputs  exit %s' "$target" "$runs" "$crashes" "$code")")
    if [[ $code -ne 0 || $crashes -ne 0 ]]; then
        status=1
        tail -n 60 "$log"
    fi
done
printf '%s\n' "${summary[@]}"
exit $status
