// When the annotated type is not `Unpin`.
use std::marker::PhantomPinned;

use zarnik::{zarnik, UnsafeUnpin};

fn is_unpin<T: Unpin>() {}

#[zarnik]
struct Pinned<T, U> {
    #[pin]
    pinned: T,
    unpinned: U,
}

#[zarnik(!Unpin)]
struct Never {
    a: u8,
}

#[zarnik(UnsafeUnpin)]
struct NoUserImpl<T> {
    #[pin]
    a: T,
}

#[zarnik(UnsafeUnpin)]
struct ConditionalUserImpl<T> {
    #[pin]
    a: T,
}
unsafe impl<T: Unpin> UnsafeUnpin for ConditionalUserImpl<T> {}

#[zarnik(project = EnumProj)]
enum Enum<T> {
    A(u8),
    B(#[pin] T),
}

fn main() {
    is_unpin::<Pinned<u8, PhantomPinned>>(); // only an unpinned field is !Unpin: fine
    is_unpin::<Pinned<PhantomPinned, u8>>();
    is_unpin::<Never>();
    is_unpin::<NoUserImpl<u8>>();
    is_unpin::<ConditionalUserImpl<u8>>(); // the user's impl applies: fine
    is_unpin::<ConditionalUserImpl<PhantomPinned>>();
    is_unpin::<Enum<PhantomPinned>>();
    // Where `UnsafeUnpin` itself is required, its own message shows.
    is_unsafe_unpin::<NoUserImpl<u8>>();
}

fn is_unsafe_unpin<T: UnsafeUnpin>() {}
