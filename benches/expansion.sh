#!/usr/bin/env bash
# Expansion cost of zarnik in the default debug/check profile, against a syn 2 + quote macro
# that generates the same expansion and against the bare cost of emitting those tokens.
#
# Generates, in a temporary cargo workspace, one client crate per item kind and variant, each
# with $ITEMS items of that kind:
#   kinds     struct       generic three-field structs, `#[zarnik]`
#             enum         generic enums with a named, a tuple and a unit variant,
#                          `#[zarnik(project = .., project_ref = ..)]`
#             pinned_drop  `#[pinned_drop] impl PinnedDrop for ..` on plain generic structs
#                          (with an empty `Drop` impl each)
#   variants  zarnik       this repository's zarnik (path dependency)
#             syn          benches/expansion/syn-reference: syn 2 + quote, same two passes
#                          (attribute, then hidden derive), same output tokens
#             floor        benches/expansion/floor: the same two passes and output tokens,
#                          built per token through the proc_macro API only
#             plain        the same items without any macro, subtracted from the others
# Before measuring, the two reference macros' expansions of every client are compared
# (-Zunpretty=expanded) and must be identical: they write zarnik's former output, before the
# expansion named its own locals and helpers apart from the user's (`__field0` bindings, a
# free function for the sized check); zarnik's is printed beside them, as a token count.
# benches/expansion/golden/check.sh, run first, holds them to that output. The dependency tree
# is checked to hold only the crates named above and syn's own.
#
# Measured: the compiler's `expand_crate` phase (`-Z time-passes`) of
#   RUSTC_BOOTSTRAP=1 cargo rustc --profile=check -- -Z time-passes
# for the client crate only (dependencies are built once beforehand; each round touches the
# client's source). `expand_crate` is where proc macros run and their output is parsed; the
# whole check (`total`) is printed too, as what a user waits for, but its type-checking of the
# identical output is the same for all three macros and dilutes the ratios. Rounds alternate
# the variants; each figure is the median of $RUNS rounds. Incremental compilation is off so
# every round is a full check of the client.
#
# Usage: benches/expansion.sh   (env: ITEMS=2000, RUNS=5, ZARNIK_DIR=<repo>/zarnik,
# MEASURE=instructions to count instructions under callgrind instead of timing (exact on a
# busy machine, but instructions are not time: syn's code runs slower per instruction),
# BUILD_OVERRIDE_OPT=<level> sets [profile.dev.build-override] opt-level for all macros, e.g.
# 2 to see an optimised engine; default: none, so the engine is built at -O0 like the other
# macros of the dev profile). Offline: needs only what `cargo fetch` has cached for
# benches/expansion/Cargo.lock.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
zarnik_dir=${ZARNIK_DIR:-$repo/zarnik}
macros_dir=$repo/benches/expansion
items=${ITEMS:-2000}
runs=${RUNS:-5}
opt=${BUILD_OVERRIDE_OPT:-}
kinds=(struct enum pinned_drop)
variants=(zarnik syn floor plain)

work=$(mktemp -d "${TMPDIR:-/tmp}/zarnik-expansion.XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck source=benches/clients.sh
. "$repo/benches/clients.sh"
unset CARGO_TARGET_DIR RUSTC_WRAPPER CARGO_BUILD_RUSTC_WRAPPER
export CARGO_INCREMENTAL=0

"$macros_dir/golden/check.sh"

# The `use` line of the crate each variant takes its macros from; `plain` uses none.
imports() {
    case $1 in
    zarnik) echo 'use zarnik::{pinned_drop, zarnik};' ;;
    syn) echo 'use syn_reference::{pinned_drop, zarnik};' ;;
    floor) echo 'use expansion_floor::{pinned_drop, zarnik};' ;;
    plain) ;;
    esac
}

# Item number $2 of kind $1; with $3 = plain, written without any macro.
item() {
    local kind=$1 i=$2 plain=${3:-}
    local pin='#[pin] '
    [ -n "$plain" ] && pin=
    case $kind in
    struct)
        [ -z "$plain" ] && echo '#[zarnik]'
        echo "pub struct S$i<T, U> { ${pin}future: T, extra: U, count: u32 }"
        ;;
    enum)
        [ -z "$plain" ] && echo "#[zarnik(project = E${i}Proj, project_ref = E${i}ProjRef)]"
        echo "pub enum E$i<T, U> { Ready { ${pin}future: T, extra: U }, Waiting(${pin}T, u32), Done }"
        ;;
    pinned_drop)
        echo "pub struct D$i<T, U> { future: T, extra: U, count: u32 }"
        # zarnik takes a `#[pinned_drop]` impl only for a type that implements
        # `Drop`, as `#[zarnik(PinnedDrop)]` would make it; every variant has it.
        echo "impl<T, U> Drop for D$i<T, U> { fn drop(&mut self) {} }"
        if [ -n "$plain" ]; then
            echo "impl<T, U> D$i<T, U> {"
        else
            echo '#[pinned_drop]'
            echo "impl<T, U> PinnedDrop for D$i<T, U> {"
        fi
        cat <<'EOF'
    fn drop(self: Pin<&mut Self>) {
        let this: &mut Self = unsafe { self.get_unchecked_mut() };
        this.count += 1;
        let _ = (&this.future, &this.extra);
    }
}
EOF
        ;;
    esac
}

profile=
[ -n "$opt" ] && profile=$(printf '[profile.dev.build-override]\nopt-level = %s' "$opt")
write_clients "$items" "$profile"
cd "$work"
build_clients

# The two references must expand every client to the same code.
for kind in "${kinds[@]}"; do
    for variant in zarnik syn floor; do
        RUSTC_BOOTSTRAP=1 cargo rustc --quiet --offline -p "c-$variant-${kind//_/-}" \
            --profile=check -- -Zunpretty=expanded | grep -v '^use .*::{pinned_drop, zarnik};$' \
            >"$work/$variant-$kind.expanded"
    done
    if ! cmp -s "$work/syn-$kind.expanded" "$work/floor-$kind.expanded"; then
        echo "error: the floor expands the ${kind} items differently from syn:" >&2
        diff "$work/syn-$kind.expanded" "$work/floor-$kind.expanded" | head -40 >&2
        exit 1
    fi
    printf 'expanded %s items: zarnik %s words, references %s words\n' "$kind" \
        "$(wc -w <"$work/zarnik-$kind.expanded")" "$(wc -w <"$work/syn-$kind.expanded")"
done

# Instructions instead of seconds (MEASURE=instructions): each client is checked once under
# callgrind, which counts what the compiler executes in `expand_crate` exactly, whatever else
# the machine is doing. The checks run in parallel.
if [ "${MEASURE:-time}" = instructions ]; then
    command -v valgrind >/dev/null || { echo "error: MEASURE=instructions needs valgrind" >&2; exit 1; }
    count() {  # count CLIENT: writes the instructions of its expand_crate to $work/$1.instructions
        touch "$work/$1/src/lib.rs"
        local cmd
        cmd=$(cargo rustc --offline -v -p "$1" --profile=check 2>&1 | sed -n 's/^ *Running `\(.*rustc .*\)`$/\1/p' | tail -1)
        eval "valgrind --tool=callgrind --callgrind-out-file=$work/$1.callgrind $cmd" >/dev/null 2>&1
        callgrind_annotate --inclusive=yes "$work/$1.callgrind" 2>/dev/null |
            awk '/MacroExpander>::expand_crate / { gsub(",", "", $1); print $1; exit }' >"$work/$1.instructions"
    }
    for kind in "${kinds[@]}"; do
        for variant in "${variants[@]}"; do
            count "c-$variant-${kind//_/-}" &
        done
    done
    wait
    echo "expansion in the check profile, $items items per crate, instructions of expand_crate (callgrind)"
    for kind in "${kinds[@]}"; do
        declare -A n=()
        for variant in "${variants[@]}"; do
            n[$variant]=$(cat "$work/c-$variant-${kind//_/-}.instructions")
        done
        awk -v kind="$kind" -v items="$items" -v z="${n[zarnik]}" -v s="${n[syn]}" -v f="${n[floor]}" \
            -v p="${n[plain]}" 'BEGIN {
            printf "%-11s millions: zarnik %.1f  syn %.1f  floor %.1f  plain %.1f\n", kind, z / 1e6, s / 1e6, f / 1e6, p / 1e6
            printf "%-11s per item over plain: zarnik %.0f  syn %.0f  floor %.0f\n", "", (z - p) / items, (s - p) / items, (f - p) / items
            printf "%-11s zarnik/syn %.2f  zarnik/floor %.2f  floor/syn %.2f\n", "", (z - p) / (s - p), (z - p) / (f - p), (f - p) / (s - p)
        }'
    done
    exit 0
fi

# "expand total" seconds of one check of client $1.
measure() {
    touch "$work/$1/src/lib.rs"
    RUSTC_BOOTSTRAP=1 cargo rustc --quiet --offline -p "$1" --profile=check -- -Z time-passes 2>&1 |
        awk '$NF == "expand_crate" { e = $2 } $NF == "total" { t = $2 }
             END { gsub(";", "", e); gsub(";", "", t); print e, t }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A expand total
for ((run = 1; run <= runs; run++)); do
    for kind in "${kinds[@]}"; do
        for variant in "${variants[@]}"; do
            read -r e t < <(measure "c-$variant-${kind//_/-}")
            if [ -z "$e" ] || [ -z "$t" ]; then
                echo "error: no time-passes figures from checking c-$variant-$kind" >&2
                exit 1
            fi
            expand[$kind-$variant]+="$e "
            total[$kind-$variant]+="$t "
        done
    done
done

med() { tr ' ' '\n' <<<"$1" | grep . | median; }

echo "expansion in the check profile, $items items per crate, median of $runs round(s)"
if [ -n "$opt" ]; then
    echo "macros (zarnik's engine included) built with build-override opt-level = $opt"
else
    echo "macros built as the dev profile builds them: opt-level 0 (zarnik's engine at -O0)"
fi
for kind in "${kinds[@]}"; do
    for phase in expand total; do
        declare -A m=() rounds=()
        for variant in "${variants[@]}"; do
            if [ "$phase" = expand ]; then
                rounds[$variant]=${expand[$kind-$variant]}
            else
                rounds[$variant]=${total[$kind-$variant]}
            fi
            m[$variant]=$(med "${rounds[$variant]}")
        done
        awk -v kind="$kind" -v phase="$phase" -v n="$items" -v z="${m[zarnik]}" \
            -v s="${m[syn]}" -v f="${m[floor]}" -v p="${m[plain]}" -v zr="${rounds[zarnik]}" \
            -v sr="${rounds[syn]}" -v fr="${rounds[floor]}" -v pr="${rounds[plain]}" 'BEGIN {
            label = (phase == "expand") ? "expand_crate" : "whole check"
            printf "%-11s %-12s seconds: zarnik %.3f  syn %.3f  floor %.3f  plain %.3f\n",
                kind, label, z, s, f, p
            zx = z - p; sx = s - p; fx = f - p
            printf "%-11s %-12s per item, us over plain: zarnik %.0f  syn %.0f  floor %.0f\n",
                "", "", zx / n * 1e6, sx / n * 1e6, fx / n * 1e6
            if (sx > 0 && fx > 0)
                printf "%-11s %-12s zarnik/syn %.2f (goal <= 0.70)  zarnik/floor %.2f  floor/syn %.2f\n",
                    "", "", zx / sx, zx / fx, fx / sx
            # The spread of each ratio over the rounds, the figures of each round taken together.
            rounds = split(zr, zv, " "); split(sr, sv, " "); split(fr, fv, " "); split(pr, pv, " ")
            zs_lo = zs_hi = zf_lo = zf_hi = fs_lo = fs_hi = ""
            for (i = 1; i <= rounds; i++) {
                z1 = zv[i] - pv[i]; s1 = sv[i] - pv[i]; f1 = fv[i] - pv[i]
                if (s1 <= 0 || f1 <= 0) continue
                r = z1 / s1
                if (zs_lo == "" || r < zs_lo) zs_lo = r
                if (zs_hi == "" || r > zs_hi) zs_hi = r
                r = z1 / f1
                if (zf_lo == "" || r < zf_lo) zf_lo = r
                if (zf_hi == "" || r > zf_hi) zf_hi = r
                r = f1 / s1
                if (fs_lo == "" || r < fs_lo) fs_lo = r
                if (fs_hi == "" || r > fs_hi) fs_hi = r
            }
            if (rounds > 1 && zs_lo != "")
                printf "%-11s %-12s by round: zarnik/syn %.2f to %.2f  zarnik/floor %.2f to %.2f  floor/syn %.2f to %.2f\n",
                    "", "", zs_lo, zs_hi, zf_lo, zf_hi, fs_lo, fs_hi
        }'
    done
done
