//! Every pinning rule holds for every kind of field, in every mode: a
//! hand-written `Drop` or `Unpin`, a packed layout and an `Unpin` that the
//! pinned fields do not allow are rejected, with the user's diagnostic.
#[test]
fn ui() {
    let t = trybuild::TestCases::new();
    t.compile_fail("ui/shapes/*.rs");
}
