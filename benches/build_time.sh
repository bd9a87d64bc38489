#!/usr/bin/env bash
# Cold build time of zarnik against the usual way of writing a proc-macro crate.
#
# Builds three scratch crates in a temporary directory, each from an empty target directory,
# in the debug profile with `cargo build -j$JOBS`:
#   zarnik  a binary crate that depends on zarnik (path dependency) and uses #[zarnik]
#   syn     a proc-macro crate that depends on syn (default features plus "full"), quote and
#           proc-macro2, with one derive that parses its input
#   empty   a proc-macro crate with no dependencies
# and prints the median of $RUNS runs of each, how long the engine's build script ran (the C++
# compilation), and the ratio of zarnik's cost over the empty crate to syn's.
#
# Usage: benches/build_time.sh   (env: JOBS=2, RUNS=3, ZARNIK_DIR=<repo>/zarnik; CXX and
# CXXFLAGS reach the engine's build, e.g. CXXFLAGS=-O2 to see what optimising it costs)
# Needs only the package registry cargo already uses (to fetch syn once).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
zarnik_dir=${ZARNIK_DIR:-$repo/zarnik}
jobs=${JOBS:-2}
runs=${RUNS:-3}
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnik-build-time.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Measure the crates as written, not a developer's local cargo tweaks. zarnik comes in as a
# path dependency, which cargo would compile incrementally; a user gets it from the registry,
# compiled without, like syn here.
unset CARGO_TARGET_DIR RUSTC_WRAPPER CARGO_BUILD_RUSTC_WRAPPER
export CARGO_INCREMENTAL=0

mkdir -p "$work/zarnik/src" "$work/syn/src" "$work/empty/src"

cat >"$work/zarnik/Cargo.toml" <<EOF
[package]
name = "bench-zarnik"
version = "0.0.0"
edition = "2021"
publish = false

[dependencies]
zarnik = { path = "$zarnik_dir" }

[workspace]
EOF
cat >"$work/zarnik/src/main.rs" <<'EOF'
#[zarnik::zarnik]
struct Timed<F> {
    #[pin]
    future: F,
    polls: u32,
}

fn main() {
    let timed = Timed { future: (), polls: 0 };
    let _ = (timed.future, timed.polls);
}
EOF

cat >"$work/syn/Cargo.toml" <<'EOF'
[package]
name = "bench-syn"
version = "0.0.0"
edition = "2021"
publish = false

[lib]
proc-macro = true

[dependencies]
proc-macro2 = "1"
quote = "1"
syn = { version = "2", features = ["full"] }

[workspace]
EOF
cat >"$work/syn/src/lib.rs" <<'EOF'
use proc_macro::TokenStream;

#[proc_macro_derive(Nothing)]
pub fn nothing(input: TokenStream) -> TokenStream {
    let item = syn::parse_macro_input!(input as syn::DeriveInput);
    let name: proc_macro2::Ident = item.ident;
    quote::quote!(const _: () = { let _ = stringify!(#name); };).into()
}
EOF

cat >"$work/empty/Cargo.toml" <<'EOF'
[package]
name = "bench-empty"
version = "0.0.0"
edition = "2021"
publish = false

[lib]
proc-macro = true

[workspace]
EOF
cat >"$work/empty/src/lib.rs" <<'EOF'
use proc_macro::TokenStream;

#[proc_macro_derive(Nothing)]
pub fn nothing(_: TokenStream) -> TokenStream {
    TokenStream::new()
}
EOF

for crate in zarnik syn empty; do
    cargo fetch --quiet --manifest-path "$work/$crate/Cargo.toml"
done

now() { date +%s.%N; }

# The seconds of one cold build of a crate; with --timings, also the duration of the
# zarnik-macros build script run, taken from cargo's timing report.
cold_build() {
    local dir=$1
    rm -rf "$dir/target"
    local start end
    start=$(now)
    (cd "$dir" && cargo build --quiet --offline -j"$jobs" --timings >/dev/null 2>&1) || {
        echo "error: building $dir failed:" >&2
        (cd "$dir" && cargo build --offline -j"$jobs") >&2
        exit 1
    }
    end=$(now)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", e - s }'
}

# The duration of the zarnik-macros build script run in the last timing report of $1.
engine_seconds() {
    python3 - "$1/target/cargo-timings/cargo-timing.html" <<'EOF'
import json, re, sys
html = open(sys.argv[1]).read()
units = json.loads(re.search(r"const UNIT_DATA = (\[.*?\n\]);", html, re.S).group(1))
print("%.2f" % sum(u["duration"] for u in units
                   if u["name"] == "zarnik-macros" and u["mode"] == "run-custom-build"))
EOF
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A times
engine_runs=()
for ((run = 1; run <= runs; run++)); do
    for crate in zarnik syn empty; do
        times[$crate]+="$(cold_build "$work/$crate") "
        [ "$crate" = zarnik ] && engine_runs+=("$(engine_seconds "$work/zarnik")")
    done
done

zarnik=$(tr ' ' '\n' <<<"${times[zarnik]}" | grep . | median)
syn=$(tr ' ' '\n' <<<"${times[syn]}" | grep . | median)
empty=$(tr ' ' '\n' <<<"${times[empty]}" | grep . | median)
engine=$(printf '%s\n' "${engine_runs[@]}" | median)

echo "cold debug builds, cargo build -j$jobs, median of $runs run(s), seconds:"
echo "  zarnik client:               $zarnik (engine build script run: $engine)"
echo "  syn+quote+proc-macro2 crate: $syn"
echo "  empty proc-macro crate:      $empty"
awk -v z="$zarnik" -v s="$syn" -v e="$empty" 'BEGIN {
    printf "  ratio zarnik/syn:            %.2f\n", z / s
    if (s > e) printf "  extra over empty, zarnik/syn: %.2f (goal: at most 0.50)\n", (z - e) / (s - e)
}'
