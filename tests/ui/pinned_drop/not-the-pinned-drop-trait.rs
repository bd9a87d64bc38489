// A rejected block is dropped, and with it the only use of its imports.
#![allow(unused_imports)]

use std::pin::Pin;
use zarnik::{pinned_drop, zarnik};

#[zarnik(PinnedDrop)]
struct Inherent {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl Inherent {
    fn drop(self: Pin<&mut Self>) {}
}

#[zarnik(PinnedDrop)]
struct OtherTrait {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl Drop for OtherTrait {
    fn drop(&mut self) {}
}

#[zarnik(PinnedDrop)]
struct LongerPath {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl zarnik::PinnedDrop for LongerPath {
    fn drop(self: Pin<&mut Self>) {}
}

fn main() {}
