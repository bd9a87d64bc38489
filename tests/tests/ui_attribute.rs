//! What users see when `#[zarnik]` is misplaced.
#[test]
fn ui() {
    let t = trybuild::TestCases::new();
    t.compile_fail("ui/attribute/*.rs");
}
