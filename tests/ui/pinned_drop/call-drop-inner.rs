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
        // The destructor's inner function has a name of its own, which the body cannot reach.
        __drop_inner(self);
    }
}

fn main() {
    let mut foo = Box::pin(Foo { field: 0 });
    // It is not reachable from outside either.
    Foo::__drop_inner(foo.as_mut());
}
