#!/usr/bin/env bash
# Keeps the reference macros' output fixed: zarnik's cost is measured against it, so it must
# not follow zarnik's output when that changes. Expands client.rs beside this script through
# each reference (syn-reference and floor; `RUSTC_BOOTSTRAP=1 cargo rustc --profile=check --
# -Zunpretty=expanded`) and compares the result with expanded.rs here, ignoring whitespace,
# so that the compiler's line breaking is no difference, and the two references' results with
# each other exactly. Fails on any other difference.
#
# Usage: benches/expansion/golden/check.sh   (env: UPDATE=1 rewrites expanded.rs from the syn
# reference instead, for a change of the references' output that is meant, or of the way a
# new compiler prints the same tokens: look at the diff). Offline: needs only what
# `cargo fetch` has cached for benches/expansion/Cargo.lock.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
macros_dir=$(dirname "$here")
repo=$(cd "$macros_dir/../.." && pwd)
expected=$here/expanded.rs

work=$(mktemp -d "${TMPDIR:-/tmp}/zarnik-reference-golden.XXXXXX")
trap 'rm -rf "$work"' EXIT
unset CARGO_TARGET_DIR RUSTC_WRAPPER CARGO_BUILD_RUSTC_WRAPPER
export CARGO_INCREMENTAL=0

# Each reference: its short name, package, crate name and directory under benches/expansion.
references=("syn syn-reference syn_reference syn-reference" "floor expansion-floor expansion_floor floor")
members=()
for reference in "${references[@]}"; do
    read -r name package crate dir <<<"$reference"
    members+=("\"golden-$name\"")
    mkdir -p "$work/golden-$name/src"
    cat >"$work/golden-$name/Cargo.toml" <<EOF
[package]
name = "golden-$name"
version = "0.0.0"
edition = "2021"
publish = false

[dependencies]
zarnik = { package = "zarnik-reference-runtime", path = "$macros_dir/reference-runtime" }
$package = { path = "$macros_dir/$dir" }
EOF
    {
        echo '#![allow(dead_code, unused_imports)]'
        echo 'use core::pin::Pin;'
        echo "use $crate::{pinned_drop, pinned_drop_in_place, zarnik};"
        cat "$here/client.rs"
    } >"$work/golden-$name/src/lib.rs"
done
printf '[workspace]\nresolver = "2"\nmembers = [%s]\n' "$(IFS=,; echo "${members[*]}")" >"$work/Cargo.toml"
cp "$macros_dir/Cargo.lock" "$work/Cargo.lock"

cd "$work"
cargo fetch --quiet --offline 2>/dev/null || cargo fetch --quiet
status=0
for reference in "${references[@]}"; do
    read -r name _ _ _ <<<"$reference"
    RUSTC_BOOTSTRAP=1 cargo rustc --quiet --offline -p "golden-$name" --profile=check -- \
        -Zunpretty=expanded | grep -v '^use .*::{pinned_drop, pinned_drop_in_place, zarnik};$' \
        >"$work/$name.rs"
    if [ "${UPDATE:-}" = 1 ] && [ "$name" = syn ]; then
        cp "$work/$name.rs" "$expected"
        echo "rewrote $expected from the syn reference"
    fi
    if [ "$(tr -d '[:space:]' <"$work/$name.rs")" != "$(tr -d '[:space:]' <"$expected")" ]; then
        echo "error: the $name reference no longer expands $here/client.rs as $expected says:" >&2
        diff "$expected" "$work/$name.rs" | head -60 >&2 || true
        status=1
    fi
done
# The floor makes the same tokens as syn, not merely tokens that print alike.
if ! cmp -s "$work/syn.rs" "$work/floor.rs"; then
    echo "error: the floor expands $here/client.rs differently from syn:" >&2
    diff "$work/syn.rs" "$work/floor.rs" | head -40 >&2 || true
    status=1
fi
[ "$status" = 0 ] && echo "reference output unchanged (syn and floor expand client.rs as expanded.rs says)"
exit "$status"
