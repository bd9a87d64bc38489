// A malformed `crate = PATH` is reported at the path, by either attribute; a path that does
// not lead to the runtime crate is the compiler's to report.
use std::pin::Pin;

use zarnik::{pinned_drop, zarnik};

#[zarnik(crate = facade::)]
struct TrailingColons {
    #[pin]
    a: u8,
}

#[zarnik(crate = "facade zarnik")]
struct NotAPathString {
    #[pin]
    a: u8,
}

#[zarnik(crate)]
struct NoValue {
    #[pin]
    a: u8,
}

#[zarnik(crate = zarnik, crate = zarnik)]
struct Twice {
    #[pin]
    a: u8,
}

#[zarnik(PinnedDrop)]
struct Dropped {
    #[pin]
    a: u8,
}

#[pinned_drop(crate = 1)]
impl PinnedDrop for Dropped {
    fn drop(self: Pin<&mut Self>) {}
}

#[zarnik(crate = nowhere::zarnik)]
struct Unresolved {
    a: u8,
}

fn main() {}
