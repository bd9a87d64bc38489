// A wrong argument leaves a valid block expanded: the names it imports stay used.
#![deny(unused_imports)]

use std::pin::Pin;
use zarnik::{pinned_drop, zarnik};

#[zarnik(PinnedDrop)]
struct Foo {
    #[pin]
    field: u8,
}

#[pinned_drop(foo)]
impl PinnedDrop for Foo {
    fn drop(self: Pin<&mut Self>) {}
}

#[zarnik(PinnedDrop)]
struct Bar<T> {
    #[pin]
    field: T,
}

#[pinned_drop(foo = 1, bar(x))]
impl<T> PinnedDrop for Bar<T> {
    fn drop(self: Pin<&mut Self>) {}
}

fn main() {}
