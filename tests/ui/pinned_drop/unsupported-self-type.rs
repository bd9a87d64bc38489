// A rejected block is dropped, and with it the only use of its imports.
#![allow(unused_imports)]

use std::pin::Pin;
use zarnik::pinned_drop;

struct Foo(u8);

// No placeholder implementation can be written for these, and none is needed: the types
// have no generated destructor that would miss one.
#[pinned_drop]
impl PinnedDrop for &Foo {
    fn drop(self: Pin<&mut Self>) {}
}

#[pinned_drop]
impl PinnedDrop for (Foo, u8) {
    fn drop(self: Pin<&mut Self>) {}
}

fn main() {
    let _ = Pin::new(&mut Foo(0));
}
