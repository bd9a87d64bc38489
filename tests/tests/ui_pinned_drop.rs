//! What users see when a `#[pinned_drop]` implementation is malformed or misused: one error
//! per block, at the tokens that are wrong.
#[test]
fn ui() {
    let t = trybuild::TestCases::new();
    t.compile_fail("ui/pinned_drop/*.rs");
}
