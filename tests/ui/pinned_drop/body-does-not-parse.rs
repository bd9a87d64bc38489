// A body the compiler has already complained about: its error and the
// parser's, nothing about the type's `PinnedDrop` implementation. The block
// is dropped, and with it the only use of its imports.
#![allow(unused_imports)]

use std::pin::Pin;
use zarnik::{pinned_drop, zarnik};

#[zarnik(PinnedDrop)]
struct S {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for S {
    fn drop(self: Pin<&mut Self>) {
        let x = ;
    }
}

fn main() {}
