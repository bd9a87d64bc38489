// A packed layout spelled with a raw identifier (`r#packed` is `packed` to
// the compiler) is refused at the attribute, for every kind of field, as the
// plain spelling is. (The compiler refuses on its own a packed struct whose
// unsized tail may need dropping.)
use std::fmt::Debug;
use std::marker::{PhantomData, PhantomPinned};

use zarnik::zarnik;

#[zarnik]
#[repr(r#packed)]
struct SizedField {
    #[pin]
    a: u32,
}

#[zarnik]
#[repr(r#packed)]
struct GenericTail<T: ?Sized> {
    len: u32,
    #[pin]
    tail: T,
}

#[zarnik]
#[repr(r#packed)]
struct DynTail {
    len: u32,
    #[pin]
    tail: dyn Debug,
}

#[zarnik]
#[repr(r#packed)]
struct SliceTail {
    len: u32,
    #[pin]
    tail: [u32],
}

#[zarnik]
#[repr(r#packed)]
struct StrTail {
    len: u32,
    #[pin]
    tail: str,
}

#[zarnik]
#[repr(r#packed)]
struct Phantom {
    len: u32,
    #[pin]
    a: PhantomPinned,
}

#[zarnik]
#[repr(r#packed)]
struct MentionsSelf {
    #[pin]
    next: Option<Box<Self>>,
    marker: PhantomData<Self>,
}

fn main() {}
