#!/usr/bin/env bash
# What zarnik costs a user's `cargo check`, phase by phase: the whole check of client crates,
# against the same items through benches/expansion/syn-reference and the bare items.
#
# Generates, in a temporary cargo workspace, one client crate per item kind and variant:
#   kinds     struct           generic three-field structs, `#[zarnik]`
#             enum             generic enums with a named, a tuple and a unit variant,
#                              `#[zarnik(project = .., project_ref = ..)]`
#             pinned_drop      `#[zarnik(PinnedDrop)]` structs and their `#[pinned_drop]` impls
#             project_replace  `#[zarnik(project_replace)]` structs
#   variants  zarnik           this repository's zarnik (path dependency)
#             syn              the syn 2 + quote reference, whose output stays fixed (checked by
#                              benches/expansion/golden/check.sh before measuring): the struct
#                              and enum kinds get the output zarnik wrote before it named its
#                              bindings apart from the user's, the other two the output it wrote
#                              when this benchmark was added
#             plain            the same items without any macro (a `Drop` impl with the same
#                              body for pinned_drop), subtracted from the others
# $ITEMS items each. With the argument `large`, two items instead, with zarnik and bare only,
# shaped as in benches/expansion_width.cpp: a struct of $WIDTH `Option<T>` fields (every fourth
# `#[pin]`) and an enum of $WIDTH variants, `V { a: u8 }` and `V(#[pin] T, u8)` in turn, with a
# named projection; reported as the ratio of zarnik's whole check to the bare one's.
#
# Measured: one `cargo check` of the client crate alone (dependencies are built beforehand;
# incremental compilation off), split into phases:
#   expansion     `expand_crate`, where proc macros run and their output is parsed
#   HIR lowering  `rustc_ast_lowering::lower_to_hir` (instructions only: the lowering is a
#                 query forced lazily and has no time-passes line, so in seconds it is in `rest`)
#   type check    `type_check_crate` / `rustc_hir_analysis::check_crate`: collecting, coherence,
#                 well-formedness and the bodies' type checking
#   borrow check  `MIR_borrow_checking` / `rustc_borrowck::mir_borrowck`, with the MIR building
#                 it forces
#   rest          the whole check less those: parsing, name resolution, lints, metadata, ..
# By default in seconds from `RUSTC_BOOTSTRAP=1 cargo rustc --profile=check -- -Z time-passes`,
# the median of $RUNS rounds that alternate the variants. With MEASURE=instructions, each client
# is checked once under callgrind, in parallel, and the phases are the inclusive instruction
# counts of the functions named above: exact on a loaded machine, where seconds are not (no
# hardware counters are needed).
# Printed per kind: each phase per item over the bare items (zarnik - plain, syn - plain) and
# zarnik/syn; then zarnik/syn of the whole check and of the expansion per kind, and their
# geometric means over the kinds.
#
# Per-item figures include each crate's fixed costs (loading the macro crates, say) spread over
# its items, which is why there are a few hundred. The whole check is the program's total, exact;
# `expand_crate`'s count is the one benches/expansion.sh takes, so the expansion ratios here and
# there agree; for type and borrow checking the inclusive counts agree with callgrind's
# `--toggle-collect` (which cannot follow `lower_to_hir`, as it calls itself).
#
# Usage: benches/whole_check.sh [large]   (env: ITEMS=300, RUNS=5, WIDTH=2000,
# MEASURE=instructions, ZARNIK_DIR=<repo>/zarnik, KEEP_WORK=1 keeps the generated workspace).
# Offline: needs only what `cargo fetch` has cached for benches/expansion/Cargo.lock.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
zarnik_dir=${ZARNIK_DIR:-$repo/zarnik}
macros_dir=$repo/benches/expansion
items=${ITEMS:-300}
runs=${RUNS:-5}
width=${WIDTH:-2000}
measure=${MEASURE:-time}
mode=${1:-items}
case $mode in
items)
    kinds=(struct enum pinned_drop project_replace)
    variants=(zarnik syn plain)
    ;;
large)
    kinds=(wide_struct wide_enum)
    variants=(zarnik plain)
    ;;
*)
    echo "usage: $0 [large]" >&2
    exit 2
    ;;
esac
phases=(expansion lowering typeck borrowck rest whole)

work=$(mktemp -d "${TMPDIR:-/tmp}/zarnik-whole-check.XXXXXX")
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
# shellcheck source=benches/clients.sh
. "$repo/benches/clients.sh"
unset CARGO_TARGET_DIR RUSTC_WRAPPER CARGO_BUILD_RUSTC_WRAPPER
export CARGO_INCREMENTAL=0

# The reference's output must be the one its numbers were first taken with.
if [ "$mode" = items ]; then
    "$macros_dir/golden/check.sh"
fi

# The `use` line of variant $1's client.
imports() {
    case $1 in
    zarnik) echo 'use zarnik::{pinned_drop, zarnik};' ;;
    syn) echo 'use syn_reference::{pinned_drop_in_place as pinned_drop, zarnik};' ;;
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
        if [ -n "$plain" ]; then
            cat <<EOF
pub struct D$i<T, U> { future: T, extra: U, count: u32 }
impl<T, U> Drop for D$i<T, U> {
    fn drop(&mut self) {
        self.count += 1;
        let _ = (&self.future, &self.extra);
    }
}
EOF
        else
            cat <<EOF
#[zarnik(PinnedDrop)]
pub struct D$i<T, U> { #[pin] future: T, extra: U, count: u32 }
#[pinned_drop]
impl<T, U> PinnedDrop for D$i<T, U> {
    fn drop(self: Pin<&mut Self>) {
        let this = self.project();
        *this.count += 1;
        let _ = (&this.future, &this.extra);
    }
}
EOF
        fi
        ;;
    project_replace)
        [ -z "$plain" ] && echo '#[zarnik(project_replace)]'
        echo "pub struct R$i<T, U> { ${pin}future: T, extra: U, count: u32 }"
        ;;
    wide_struct)
        [ -z "$plain" ] && echo '#[zarnik]'
        echo 'pub struct Wide<T> {'
        for ((k = 0; k < width; k++)); do
            if ((k % 4 == 0)); then echo "    ${pin}f$k: Option<T>,"; else echo "    f$k: Option<T>,"; fi
        done
        echo '}'
        ;;
    wide_enum)
        [ -z "$plain" ] && echo '#[zarnik(project = WideProj)]'
        echo 'pub enum Wide<T> {'
        for ((k = 0; k < width; k++)); do
            if ((k % 2)); then echo "    V$k(${pin}T, u8),"; else echo "    V$k { a: u8 },"; fi
        done
        echo '}'
        ;;
    esac
}

count=$items
[ "$mode" = large ] && count=1
write_clients "$count"
cd "$work"
build_clients

declare -A figure  # [kind-variant-phase] = the phase's figure (a median, in time mode)

if [ "$measure" = instructions ]; then
    command -v valgrind >/dev/null || { echo "error: MEASURE=instructions needs valgrind" >&2; exit 1; }
    # count CLIENT: the phases' instructions of one check of CLIENT, in $work/CLIENT.phases.
    count_phases() {
        touch "$work/$1/src/lib.rs"
        local cmd
        # shellcheck disable=SC2016 # the backquotes are cargo's, around the command it runs
        cmd=$(cargo rustc --offline -v -p "$1" --profile=check 2>&1 | sed -n 's/^ *Running `\(.*rustc .*\)`$/\1/p' | tail -1)
        eval "valgrind --tool=callgrind --dump-instr=no --dump-line=no --callgrind-out-file=$work/$1.callgrind $cmd" >/dev/null 2>&1
        callgrind_annotate --inclusive=yes --threshold=100 "$work/$1.callgrind" 2>/dev/null | awk '
            function n(s) { gsub(",", "", s); return s + 0 }
            function is(name) { return index($0, "???:" name " [") > 0 }
            / PROGRAM TOTALS/ { whole = n($1) }
            is("<rustc_expand::expand::MacroExpander>::expand_crate") { e = n($1) }
            is("rustc_ast_lowering::lower_to_hir") { l = n($1) }
            is("rustc_hir_analysis::check_crate") { t = n($1) }
            is("rustc_borrowck::mir_borrowck") { b = n($1) }
            END { printf "%.0f %.0f %.0f %.0f %.0f %.0f\n", e, l, t, b, whole - e - l - t - b, whole }' >"$work/$1.phases"
        rm -f "$work/$1.callgrind"
    }
    for kind in "${kinds[@]}"; do
        for variant in "${variants[@]}"; do
            count_phases "c-$variant-${kind//_/-}" &
        done
    done
    wait
    for kind in "${kinds[@]}"; do
        for variant in "${variants[@]}"; do
            read -r -a values <"$work/c-$variant-${kind//_/-}.phases"
            if [ "${#values[@]}" -ne 6 ] || [ "${values[0]}" -eq 0 ] || [ "${values[2]}" -eq 0 ]; then
                echo "error: no phase counts from checking c-$variant-$kind under callgrind" >&2
                exit 1
            fi
            for p in "${!phases[@]}"; do
                figure[$kind-$variant-${phases[$p]}]=${values[$p]}
            done
        done
    done
    unit=instructions
else
    # The phases' seconds of one check of client $1 (HIR lowering is in the rest; a crate
    # without bodies has no borrow checking line).
    measure_phases() {
        touch "$work/$1/src/lib.rs"
        RUSTC_BOOTSTRAP=1 cargo rustc --quiet --offline -p "$1" --profile=check -- -Z time-passes 2>&1 |
            awk '{ gsub(";", "", $2) }
                 $NF == "expand_crate" { e = $2 } $NF == "type_check_crate" { t = $2 }
                 $NF == "MIR_borrow_checking" { b = $2 } $NF == "total" { w = $2 }
                 END { if (w != "") printf "%.6f 0 %.6f %.6f %.6f %.6f\n", e, t, b, w - e - t - b, w }'
    }
    median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
    declare -A rounds
    for ((run = 1; run <= runs; run++)); do
        for kind in "${kinds[@]}"; do
            for variant in "${variants[@]}"; do
                read -r -a values < <(measure_phases "c-$variant-${kind//_/-}")
                if [ "${#values[@]}" -ne 6 ]; then
                    echo "error: no time-passes figures from checking c-$variant-$kind" >&2
                    exit 1
                fi
                for p in "${!phases[@]}"; do
                    rounds[$kind-$variant-${phases[$p]}]+="${values[$p]} "
                done
            done
        done
    done
    for key in "${!rounds[@]}"; do
        figure[$key]=$(median <<<"${rounds[$key]}")
    done
    unit=seconds
fi

rustc_version=$(rustc --version)
if [ "$mode" = large ]; then
    echo "whole check of one wide item, zarnik against the bare item ($unit, $rustc_version)"
    for kind in "${kinds[@]}"; do
        row=
        for phase in "${phases[@]}"; do
            row+=" ${figure[$kind-zarnik-$phase]} ${figure[$kind-plain-$phase]}"
        done
        awk -v kind="$kind" -v width="$width" -v unit="$unit" -v row="$row" 'BEGIN {
            split("expansion,HIR lowering,type check,borrow check,rest,whole check", names, ",")
            split(row, v, " ")
            label = (kind == "wide_struct") ? width " fields, every fourth pinned" : width " variants"
            printf "%s (%s)\n", kind, label
            printf "  %-13s %14s %14s %8s\n", "phase", "zarnik", "plain", "ratio"
            for (p = 1; p <= 6; p++) {
                z = v[2 * p - 1]; b = v[2 * p]
                if (unit == "seconds" && p == 2) continue
                fmt = (unit == "seconds") ? "  %-13s %14.3f %14.3f %8s\n" : "  %-13s %14.0f %14.0f %8s\n"
                printf fmt, names[p], z, b, (b > 0) ? sprintf("%.2fx", z / b) : "-"
            }
        }'
    done
    exit 0
fi

echo "whole check, $items items per crate, cost per item over the bare items, and of a bare item"
echo "($rustc_version)"
if [ "$unit" = seconds ]; then
    echo "microseconds, median of $runs round(s); HIR lowering is counted in rest"
else
    echo "thousands of instructions (callgrind, one check each)"
fi
for kind in "${kinds[@]}"; do
    row=
    for phase in "${phases[@]}"; do
        row+=" ${figure[$kind-zarnik-$phase]} ${figure[$kind-syn-$phase]} ${figure[$kind-plain-$phase]}"
    done
    awk -v kind="$kind" -v n="$items" -v unit="$unit" -v row="$row" -v ratios="$work/ratios" 'BEGIN {
        split("expansion,HIR lowering,type check,borrow check,rest,whole check", names, ",")
        split(row, v, " ")
        scale = (unit == "seconds") ? 1e6 : 1e-3
        printf "%-16s %-13s %10s %10s %10s %12s\n", kind, "phase", "zarnik", "syn", "zarnik/syn", "(bare item)"
        for (p = 1; p <= 6; p++) {
            if (unit == "seconds" && p == 2) continue
            z = (v[3 * p - 2] - v[3 * p]) / n * scale
            s = (v[3 * p - 1] - v[3 * p]) / n * scale
            printf "%-16s %-13s %10.1f %10.1f %10s %12.1f\n", "", names[p], z, s,
                (s > 0) ? sprintf("%.2f", z / s) : "-", v[3 * p] / n * scale
        }
        # zarnik/syn of the whole check and of the expansion alone.
        printf "%s %.6f %.6f\n", kind, (v[16] - v[18]) / (v[17] - v[18]), (v[1] - v[3]) / (v[2] - v[3]) >> ratios
    }'
done
awk '{ printf "%-16s whole check zarnik/syn %.2f   expansion zarnik/syn %.2f\n", $1, $2, $3
       if ($2 > 0) w += log($2); if ($3 > 0) e += log($3) }
     END { printf "%-16s whole check zarnik/syn %.2f   expansion zarnik/syn %.2f\n", "geometric mean", exp(w / NR), exp(e / NR) }' "$work/ratios"
