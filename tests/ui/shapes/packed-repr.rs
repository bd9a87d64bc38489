// `#[repr(packed)]` is refused whatever the fields are. (The compiler refuses
// on its own a packed struct whose unsized tail may need dropping.)
use std::fmt::Debug;
use std::marker::{PhantomData, PhantomPinned};

use zarnik::zarnik;

#[zarnik]
#[repr(packed)]
struct SizedField {
    #[pin]
    a: u32,
}

#[zarnik]
#[repr(packed)]
struct GenericTail<T: ?Sized> {
    len: u32,
    #[pin]
    tail: T,
}

#[zarnik]
#[repr(packed)]
struct DynTail {
    len: u32,
    #[pin]
    tail: dyn Debug,
}

#[zarnik]
#[repr(packed)]
struct SliceTail {
    len: u32,
    #[pin]
    tail: [u32],
}

#[zarnik]
#[repr(packed)]
struct StrTail {
    len: u32,
    #[pin]
    tail: str,
}

#[zarnik]
#[repr(packed)]
struct Phantom {
    #[pin]
    a: PhantomPinned,
}

#[zarnik]
#[repr(packed)]
struct MentionsSelf {
    #[pin]
    next: Option<Box<Self>>,
    marker: PhantomData<Self>,
}

fn main() {}
