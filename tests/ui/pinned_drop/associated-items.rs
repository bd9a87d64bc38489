// A rejected block is dropped, and with it the only use of its imports and macros.
#![allow(unused_imports)]
#![allow(unused_macros)]

use std::pin::Pin;
use zarnik::{pinned_drop, zarnik};

#[zarnik(PinnedDrop)]
struct WithConst {
    #[pin]
    field: u8,
}

// Reported although the function after it is valid.
#[pinned_drop]
impl PinnedDrop for WithConst {
    const LIMIT: u8 = 0;
    fn drop(self: Pin<&mut Self>) {}
}

#[zarnik(PinnedDrop)]
struct WithType {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for WithType {
    type Output = ();
    fn drop(self: Pin<&mut Self>) {}
}

#[zarnik(PinnedDrop)]
struct WithMacro {
    #[pin]
    field: u8,
}

macro_rules! drop_fn {
    () => {
        fn drop(self: Pin<&mut Self>) {}
    };
}

#[pinned_drop]
impl PinnedDrop for WithMacro {
    drop_fn!();
}

fn main() {}
