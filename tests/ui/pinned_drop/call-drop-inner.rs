use std::pin::Pin;
use zarnik::{pinned_drop, zarnik};

#[zarnik(PinnedDrop)]
struct Foo {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for Foo {
    fn drop(self: Pin<&mut Self>) {
        // Inside the body the destructor's inner function is shadowed.
        __drop_inner(self);
    }
}

fn main() {
    let mut foo = Box::pin(Foo { field: 0 });
    // It is not reachable from outside either.
    Foo::__drop_inner(foo.as_mut());
}
