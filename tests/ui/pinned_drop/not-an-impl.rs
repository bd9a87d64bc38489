// A rejected block is dropped, and with it the only use of its imports.
#![allow(unused_imports)]

use std::pin::Pin;
use zarnik::pinned_drop;

// Only the parser's error: the arguments are not looked at.
#[pinned_drop(foo)]
fn drop(self: Pin<&mut Self>) {}

fn main() {}
