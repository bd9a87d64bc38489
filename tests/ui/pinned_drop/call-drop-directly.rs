use std::pin::Pin;
use zarnik::{pinned_drop, zarnik};

#[zarnik(PinnedDrop)]
struct Foo {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for Foo {
    fn drop(self: Pin<&mut Self>) {}
}

fn main() {
    let mut foo = Box::pin(Foo { field: 0 });
    // Running the destructor a second time takes a token that only unsafe code can make.
    zarnik::__private::PinnedDrop::drop(foo.as_mut());
}
