use std::pin::Pin;
use zarnik::{pinned_drop, zarnik};

#[zarnik]
struct Foo {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for Foo {
    fn drop(self: Pin<&mut Self>) {}
}

fn main() {}
