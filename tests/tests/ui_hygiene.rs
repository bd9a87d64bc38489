//! Every name a user may write, in every position, next to the names the
//! expansion makes for its own use: each case compiles and behaves as the
//! same code written by hand would.
#[test]
fn ui() {
    let t = trybuild::TestCases::new();
    t.pass("ui/hygiene/*.rs");
}
