// A rejected block keeps its acceptable `fn drop` in the program, so the
// names only that method uses stay used: the one error is the block's.
#![deny(unused_imports)]

use std::mem;
use std::pin::Pin;
use zarnik::{pinned_drop, zarnik};

#[zarnik(PinnedDrop)]
struct Unsafe {
    #[pin]
    field: u8,
}

#[pinned_drop]
unsafe impl PinnedDrop for Unsafe {
    fn drop(self: Pin<&mut Self>) {
        mem::forget(());
    }
}

#[zarnik(PinnedDrop)]
struct Extra<T> {
    #[pin]
    field: T,
}

#[pinned_drop]
impl<T> PinnedDrop for Extra<T> {
    fn drop(self: Pin<&mut Self>) {}
    fn cleanup(&self) {}
}

fn main() {}
