#!/usr/bin/env bash
# Checks that in a release build the projections compile to the same machine
# code as the projections written by hand: `project`, `project_ref` and
# `project_replace` of a struct, and `project` of an enum, each beside a
# hand-written function that does the same through `get_unchecked_mut`.
# Builds a small crate against this repository's zarnik with `--emit asm`
# and compares the functions' bodies (labels and names stripped; for
# `project_replace`, the instructions in any order). Exits non-zero on a
# difference and prints it. KEEP_WORK=1 keeps the crate and its assembly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnik-release-code.XXXXXX")
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
unset CARGO_TARGET_DIR RUSTC_WRAPPER CARGO_BUILD_RUSTC_WRAPPER

mkdir -p "$work/src"
cat >"$work/Cargo.toml" <<EOF
[package]
name = "release-code"
version = "0.0.0"
edition = "2021"
publish = false

[lib]
crate-type = ["rlib"]

[dependencies]
zarnik = { path = "$root/zarnik" }

[profile.release]
codegen-units = 1
EOF
cat >"$work/src/lib.rs" <<'EOF'
use core::pin::Pin;
use zarnik::zarnik;

#[zarnik(project_replace)]
pub struct S<T> {
    #[pin]
    pub a: T,
    pub b: u64,
    pub c: [u8; 3],
}

#[zarnik(project = EProj)]
pub enum E<T> {
    A(#[pin] T, u64),
    B { x: u16 },
    C,
}

pub type Projected<'a> = (Pin<&'a mut u32>, &'a mut u64, &'a mut [u8; 3]);
pub type ProjectedRef<'a> = (Pin<&'a u32>, &'a u64, &'a [u8; 3]);

#[no_mangle]
#[inline(never)]
pub fn project_generated(s: Pin<&mut S<u32>>) -> Projected<'_> {
    let p = s.project();
    (p.a, p.b, p.c)
}

#[no_mangle]
#[inline(never)]
pub fn project_by_hand(s: Pin<&mut S<u32>>) -> Projected<'_> {
    // SAFETY: `a` is structurally pinned, the others are not.
    unsafe {
        let s = s.get_unchecked_mut();
        (Pin::new_unchecked(&mut s.a), &mut s.b, &mut s.c)
    }
}

#[no_mangle]
#[inline(never)]
pub fn project_ref_generated(s: Pin<&S<u32>>) -> ProjectedRef<'_> {
    let p = s.project_ref();
    (p.a, p.b, p.c)
}

#[no_mangle]
#[inline(never)]
pub fn project_ref_by_hand(s: Pin<&S<u32>>) -> ProjectedRef<'_> {
    // SAFETY: as above.
    unsafe {
        let s = s.get_ref();
        (Pin::new_unchecked(&s.a), &s.b, &s.c)
    }
}

#[no_mangle]
#[inline(never)]
pub fn project_replace_generated(s: Pin<&mut S<u32>>, new: S<u32>) -> (u64, [u8; 3]) {
    let old = s.project_replace(new);
    (old.b, old.c)
}

#[no_mangle]
#[inline(never)]
pub fn project_replace_by_hand(s: Pin<&mut S<u32>>, new: S<u32>) -> (u64, [u8; 3]) {
    // SAFETY: the pinned `u32` is dropped in place (a no-op) and overwritten,
    // the others moved out first.
    unsafe {
        let s = s.get_unchecked_mut();
        let old = (s.b, s.c);
        core::ptr::write(s, new);
        old
    }
}

#[no_mangle]
#[inline(never)]
pub fn enum_generated(e: Pin<&mut E<u32>>) -> u64 {
    match e.project() {
        EProj::A(a, b) => *a.get_mut() as u64 + *b,
        EProj::B { x } => *x as u64,
        EProj::C => 0,
    }
}

#[no_mangle]
#[inline(never)]
pub fn enum_by_hand(e: Pin<&mut E<u32>>) -> u64 {
    // SAFETY: `a` is only read.
    match unsafe { e.get_unchecked_mut() } {
        E::A(a, b) => *a as u64 + *b,
        E::B { x } => *x as u64,
        E::C => 0,
    }
}
EOF
cd "$work"
cargo rustc --quiet --release --lib -- --emit asm -C debuginfo=0
asm=$(ls target/release/deps/release_code-*.s)

# The instructions of function $1, one per line, without labels, directives
# or comments.
body() {
    awk -v name="$1" '
        $0 == name ":" { inside = 1; next }
        inside && /^\t\.cfi_endproc/ { exit }
        inside && /^\t[a-z]/ { sub(/[ \t]*#.*/, ""); print }
    ' "$asm" | sed -E 's/\.LBB[0-9_]+/.L/g'
}

# Whether function $1 is an alias of function $2: the compiler merges
# functions whose code is identical.
alias_of() {
    grep -qxE "$1 = $2|$2 = $1" "$asm"
}

status=0
for pair in project project_ref project_replace enum; do
    if alias_of "${pair}_generated" "${pair}_by_hand"; then
        echo "${pair}: identical (the compiler merged the two functions)"
        continue
    fi
    generated=$(body "${pair}_generated")
    by_hand=$(body "${pair}_by_hand")
    # `project_replace` moves fields and writes the new value: the same
    # instructions may come in another order.
    if [ "$pair" = project_replace ]; then
        generated=$(sort <<<"$generated")
        by_hand=$(sort <<<"$by_hand")
    fi
    if [ -z "$generated" ] || [ -z "$by_hand" ]; then
        echo "error: no code found for ${pair}" >&2
        status=1
    elif [ "$generated" = "$by_hand" ]; then
        echo "${pair}: identical ($(wc -l <<<"$generated") instructions)"
    else
        echo "${pair}: the generated code differs from the hand-written code" >&2
        diff <(echo "$generated") <(echo "$by_hand") >&2 || true
        status=1
    fi
done
exit $status
