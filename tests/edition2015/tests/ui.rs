//! zarnik's own diagnostics in an edition 2015 crate, which has no
//! `extern crate core;`: each one at its span, none replaced by an error
//! about the path of `compile_error!`.
#[test]
fn ui() {
    let t = trybuild::TestCases::new();
    t.compile_fail("ui/*.rs");
}
