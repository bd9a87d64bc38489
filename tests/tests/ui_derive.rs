//! What users see when the projection derive rejects an item or the code it
//! generates does not compile: every diagnostic points at the tokens that
//! caused it.
#[test]
fn ui() {
    let t = trybuild::TestCases::new();
    t.compile_fail("ui/derive/*.rs");
}
