// A rejected block is dropped, and with it the only use of its imports.
#![allow(unused_imports)]

use std::pin::Pin;
use zarnik::{pinned_drop, zarnik};

#[zarnik(PinnedDrop)]
struct Foo {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for Foo {}

fn main() {}
