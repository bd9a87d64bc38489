//! Generated code in the user's lint context: the item's own lint
//! attributes govern it, and a lint on the item fires once.
#[test]
fn ui() {
    let t = trybuild::TestCases::new();
    t.pass("ui/lints/*-allowed.rs");
    t.compile_fail("ui/lints/*-once.rs");
}
