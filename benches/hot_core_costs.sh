#!/usr/bin/env bash
# Re-measures the numbers and figures of zarnik-macros/engine/src/hot_core.txt: what the
# engine's units cost to compile, as zarnik-macros/build.rs compiles them in a debug build
# (one unity unit each, -O0, the engine's accessors not forced inline), and what the hot core
# at -Og buys.
#
# Compile costs are the compiler's CPU time (user + sys, median of $RUNS compiles, one at a
# time), so a loaded machine disturbs them less than wall time. Printed as the list's lines:
#   cost PATH N/D         a unit of the sources under PATH (the hot core's excluded), less a
#                         unit of only the headers, per byte, over the same for the sources
#                         under no cost line (`other`; each of their top-level directories is
#                         shown too, to tell whether one needs a cost line of its own)
#   unit N                the unit of only the headers, in bytes of `other`
#   hot_cost N/D          the hot core as one unit at -Og, less the headers, per byte of `other`
#   measured_bytes G N    the size of each group measured: the hot_core_list test fails once
#                         one is a quarter off, as the numbers may then be stale
# Then the figures the comments quote: the hot core's CPU at -Og against -O0, what forcing the
# accessors inline and warning flags would cost the rest and, under valgrind, the
# instructions of one derive_bench expansion with the engine built -O0 as one unit, without
# and with the hot core at -Og (exact, whatever else the machine does).
#
# Usage: benches/hot_core_costs.sh   (env: RUNS=5, CXX=c++)
set -euo pipefail
shopt -s inherit_errexit

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
engine=$repo/zarnik-macros/engine
src=$engine/src
list=$src/hot_core.txt
runs=${RUNS:-5}
cxx=${CXX:-c++}
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnik-hot-core-costs.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The list's `cost PATH N/D` lines.
cost_lines=$(sed -n 's/^[[:space:]]*cost[[:space:]]\{1,\}\([^[:space:]]\{1,\}\)[[:space:]]\{1,\}\([0-9/]\{1,\}\).*/\1 \2/p' "$list")

# The group of each source (its path under engine/src): hot, the path of its first cost line,
# or other, as the list's own check sorts them.
declare -A group_of_source
cmake -DENGINE_SRC="$src" -DGROUPS_OUT="$work/groups" -P "$engine/tools/check_hot_core.cmake"
while read -r path group; do group_of_source[$path]=$group; done <"$work/groups"
group_of() { echo "${group_of_source[$1]}"; }

# unit NAME FILE...: writes $work/NAME.cpp including the files; prints their bytes.
unit() {
    local name=$1 bytes=0 file
    shift
    : >"$work/$name.cpp"
    for file in "$@"; do
        echo "#include \"$file\"" >>"$work/$name.cpp"
        bytes=$((bytes + $(wc -c <"$file")))
    done
    echo "$bytes"
}

# The groups: the hot core, each cost line's path, the other sources (`other`) and, to show
# whether one of them should have a cost line, each top-level directory of the others.
declare -A bytes
groups="other hot"
while read -r cost _; do [ -n "$cost" ] && groups+=" $cost"; done <<<"$cost_lines"
sources=$(cd "$src" && find . -name '*.cpp' | sed 's|^\./||' | sort)
rest_files=()
for group in $groups; do
    files=()
    for path in $sources; do
        g=$(group_of "$path")
        [ "$g" = "$group" ] && files+=("$src/$path")
    done
    bytes[$group]=$(unit "$(tr / _ <<<"$group")" "${files[@]}")
    [ "$group" = hot ] || rest_files+=("${files[@]}")
done
folders=$(for path in $sources; do
    [ "$(group_of "$path")" = other ] && [[ $path == */* ]] && echo "${path%%/*}/"
done | sort -u)
for folder in $folders; do
    files=()
    for path in $sources; do
        [ "$(group_of "$path")" = other ] && [[ $path == "$folder"* ]] && files+=("$src/$path")
    done
    bytes[$folder]=$(unit "$(tr / _ <<<"$folder")" "${files[@]}")
done
unit rest "${rest_files[@]}" >/dev/null
mapfile -t header_files < <(find "$engine/include" "$src" -name '*.h' | sort)
unit headers "${header_files[@]}" >/dev/null

# The compiles measured, as KEY UNIT FLAGS..., each timed once per round, rounds one after the
# other, so that a change in the machine's load falls on all of them alike.
plain="-O0 -DZARNIK_NO_FORCED_INLINE"
measures=("headers headers $plain" "other other $plain" "hot hot -Og" "hot_o0 hot $plain"
    "rest rest $plain" "forced rest -O0" "warned rest $plain -Wall -Wextra -Wpedantic")
for group in $folders $(cut -d' ' -f1 <<<"$cost_lines"); do
    measures+=("$(tr / _ <<<"$group") $(tr / _ <<<"$group") $plain")
done
for ((r = 0; r < runs; r++)); do
    for measure in "${measures[@]}"; do
        read -r key name flags <<<"$measure"
        # shellcheck disable=SC2086
        python3 - "$cxx" -std=c++17 -pipe -ffunction-sections -fdata-sections -fPIC \
            -I"$engine/include" -I"$src" $flags -c "$work/$name.cpp" -o /dev/null \
            >>"$work/$key.seconds" <<'EOF'
import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True)
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
print(usage.ru_utime + usage.ru_stime)
EOF
    done
done
# cpu KEY: the median CPU seconds of a measured compile.
cpu() {
    sort -n "$work/$(tr / _ <<<"$1").seconds" |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

headers=$(cpu headers)
other=$(cpu other)
per_byte=$(awk -v t="$other" -v h="$headers" -v b="${bytes[other]}" 'BEGIN { print (t - h) / b }')
ratio() {  # ratio SECONDS BYTES: (SECONDS - headers) per byte over the other sources'
    awk -v t="$1" -v h="$headers" -v b="$2" -v p="$per_byte" 'BEGIN { printf "%.2f", (t - h) / b / p }'
}
# A ratio as the nearest fraction of a denominator up to 4, as the list writes it; one below
# zero (sources that cost less than their headers, within the noise) as 0.
as_fraction() {
    python3 -c 'import fractions, sys; print(max(0, fractions.Fraction(sys.argv[1]).limit_denominator(4)))' "$1"
}
listed() { sed -n "s|^[[:space:]]*$1[[:space:]]\{1,\}||p" "$list" | head -1; }

echo "compile CPU, median of $runs, $($cxx --version | head -1):"
printf '  headers alone %.2f s; the other sources, %d bytes: %.2f s\n' \
    "$headers" "${bytes[other]}" "$other"
for folder in $folders; do
    seconds=$(cpu "$folder")
    echo "  of them $folder (no cost line): $(ratio "$seconds" "${bytes[$folder]}") per byte"
done
echo "lines for hot_core.txt, measured (the list's own in brackets, where it differs):"
say() {  # say LINE LISTED
    if [ "$1" = "$2" ]; then echo "  $1"; else echo "  $1   [$2]"; fi
}
while read -r cost listed_cost; do
    [ -n "$cost" ] || continue
    seconds=$(cpu "$cost")
    r=$(ratio "$seconds" "${bytes[$cost]}")
    say "cost $cost $(as_fraction "$r")" "cost $cost $listed_cost"
    echo "    ($r)"
done <<<"$cost_lines"
say "unit $(awk -v h="$headers" -v p="$per_byte" 'BEGIN { printf "%d", h / p / 1000 + 0.5 }')000" \
    "unit $(listed unit)"
hot_og=$(cpu hot)
r=$(ratio "$hot_og" "${bytes[hot]}")
say "hot_cost $(as_fraction "$r")" "hot_cost $(listed hot_cost)"
echo "    ($r)"
for group in $groups; do
    say "measured_bytes $group ${bytes[$group]}" \
        "measured_bytes $group $(listed "measured_bytes[[:space:]]\{1,\}$group")"
done

hot_o0=$(cpu hot_o0)
rest=$(cpu rest)
forced=$(cpu forced)
warned=$(cpu warned)
echo "figures:"
awk -v og="$hot_og" -v o0="$hot_o0" -v r="$rest" -v f="$forced" -v w="$warned" 'BEGIN {
    printf "  hot core at -Og: %.2f s against %.2f s at -O0, +%.0f%% of the engine'"'"'s %.2f s\n",
        og, o0, 100 * (og - o0) / (o0 + r), o0 + r
    printf "  the rest with its accessors forced inline: %.2f s against %.2f s, +%.0f%%\n",
        f, r, 100 * (f - r) / r
    printf "  the rest with -Wall -Wextra -Wpedantic: +%.0f%%\n", 100 * (w - r) / r
}'

command -v valgrind >/dev/null || { echo "(no valgrind: no instruction counts)"; exit 0; }
# Instructions of one expansion: the difference between runs of 2N+1 and N+1 expansions
# (warm-up included in both, N/10 + 1 each), divided by N.
instructions() {
    local n=100 a b
    a=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" --repeat $((2 * n)) 2>&1 |
        sed -n 's/.*Collected : //p')
    b=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" --repeat "$n" 2>&1 |
        sed -n 's/.*Collected : //p')
    awk -v a="$a" -v b="$b" -v n="$n" 'BEGIN { printf "%.0f", (a - b) / (n + n / 10) }'
}
build() {  # build DIR HOT_CORE_OPT CXXFLAGS
    cmake -S "$repo" -B "$work/$1" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$3" \
        -DZARNIK_UNITY_BUILD=ON -DBUILD_TESTING=OFF -DZARNIK_HOT_CORE_OPT="$2" \
        -Wno-dev >/dev/null
    cmake --build "$work/$1" --target derive_bench >/dev/null
    instructions "$work/$1/derive_bench"
}
without=$(build cold "" -O0)
with=$(build hot -Og -O0)
forced_in=$(build forced -Og "-O0 -UZARNIK_NO_FORCED_INLINE")
awk -v a="$without" -v b="$with" -v c="$forced_in" 'BEGIN {
    printf "one derive_bench expansion, engine at -O0: %d instructions; hot core at -Og: %d (%.0f%% fewer)\n",
        a, b, 100 * (a - b) / a
    printf "  and the rest with its accessors forced inline: %d (%.1f%% fewer than without)\n",
        c, 100 * (b - c) / b
}'
