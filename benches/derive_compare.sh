#!/usr/bin/env bash
# The engine's expansion speed at two commits, measured in the same run: derive_bench built
# from an older commit and from the working tree, each as the crate builds it for a debug
# build and `cargo check` (-O0, and its hot core at -Og where the commit has one) and at -O2
# (a release build), as unity units like the crate's.
#
# Reported per optimisation level: the median time of one expansion for each build (rounds
# alternate the two builds, median of the rounds' medians), the ratio old/new, and, where
# valgrind is installed, the instructions of one expansion (exact and repeatable, whatever
# else the machine does), with their ratio.
#
# Usage: benches/derive_compare.sh [OLD_REV]   (default OLD_REV: c281c9e, the engine before
# its hot paths were reworked; env: ROUNDS=5, REPEAT=2000, CXX). On a machine whose cores
# differ in speed the times fall into bands by core; `taskset -c N benches/derive_compare.sh`
# runs everything on one.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
old_rev=${1:-c281c9e}
rounds=${ROUNDS:-5}
repeat=${REPEAT:-2000}
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnik-derive-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/old"
git -C "$repo" archive "$old_rev" | tar -x -C "$work/old"

build() {  # build SOURCE_DIR BUILD_DIR FLAGS
    local hot=""
    [ "$3" = -O0 ] && hot=-Og
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$3" \
        -DZARNIK_UNITY_BUILD=ON -DBUILD_TESTING=OFF -DZARNIK_HOT_CORE_OPT="$hot" \
        -Wno-dev >/dev/null 2>&1
    cmake --build "$2" --target derive_bench >/dev/null
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Instructions of one expansion: the difference between runs of 2N+1 and N+1 expansions
# (warm-up included in both), divided by N.
instructions() {
    local bench=$1 n=100 a b
    a=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bench" --repeat $((2 * n)) 2>&1 |
        sed -n 's/.*Collected : //p')
    b=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bench" --repeat "$n" 2>&1 |
        sed -n 's/.*Collected : //p')
    # --repeat N runs N/10 + 1 warm-up expansions too.
    awk -v a="$a" -v b="$b" -v n="$n" 'BEGIN { printf "%.0f", (a - b) / (n + n / 10) }'
}

for level in O0 O2; do
    build "$work/old" "$work/build-old-$level" "-$level"
    build "$repo" "$work/build-new-$level" "-$level"
    old_times=() new_times=()
    for ((r = 1; r <= rounds; r++)); do
        old_times+=("$("$work/build-old-$level/derive_bench" --repeat "$repeat" --json |
            sed 's/.*"median_us": \([0-9.]*\).*/\1/')")
        new_times+=("$("$work/build-new-$level/derive_bench" --repeat "$repeat" --json |
            sed 's/.*"median_us": \([0-9.]*\).*/\1/')")
    done
    old=$(printf '%s\n' "${old_times[@]}" | median)
    new=$(printf '%s\n' "${new_times[@]}" | median)
    echo "-$level: one expansion, median of $rounds rounds of $repeat:"
    awk -v o="$old" -v n="$new" -v rev="$old_rev" \
        'BEGIN { printf "  %s: %.1f us   new: %.1f us   old/new: %.2fx\n", rev, o, n, o / n }'
    if command -v valgrind >/dev/null; then
        old_i=$(instructions "$work/build-old-$level/derive_bench")
        new_i=$(instructions "$work/build-new-$level/derive_bench")
        awk -v o="$old_i" -v n="$new_i" \
            'BEGIN { printf "  instructions: %d -> %d per expansion, %.2fx fewer\n", o, n, o / n }'
    fi
done
