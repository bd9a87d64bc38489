// A rejected block is dropped, and with it the only use of its imports.
#![allow(unused_imports)]

use std::pin::Pin;
use zarnik::{pinned_drop, zarnik};

#[zarnik(PinnedDrop)]
struct Renamed {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for Renamed {
    fn cleanup(self: Pin<&mut Self>) {}
}

#[zarnik(PinnedDrop)]
struct Twice {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for Twice {
    fn drop(self: Pin<&mut Self>) {}
    #[inline]
    fn drop(self: Pin<&mut Self>) {}
}

#[zarnik(PinnedDrop)]
struct Helper {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for Helper {
    fn drop(self: Pin<&mut Self>) {}
    fn helper(&self) {}
}

#[zarnik(PinnedDrop)]
struct NoBody {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for NoBody {
    fn drop(self: Pin<&mut Self>);
}

fn main() {}
