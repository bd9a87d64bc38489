// The user's own `Drop`, `Unpin` or `UnsafeUnpin` impl conflicts with the
// generated ones.
use std::pin::Pin;

use zarnik::{pinned_drop, zarnik, UnsafeUnpin};

#[zarnik]
struct WithDrop {
    #[pin]
    a: u8,
}
impl Drop for WithDrop {
    fn drop(&mut self) {}
}

#[zarnik]
struct WithUnpin<T> {
    #[pin]
    a: T,
}
impl<T> Unpin for WithUnpin<T> {}

// `UnsafeUnpin` without the argument: the hidden impl is in the way.
#[zarnik]
struct WithUnsafeUnpin<T> {
    #[pin]
    a: T,
}
unsafe impl<T> UnsafeUnpin for WithUnsafeUnpin<T> {}

// With the argument the user may not write `Unpin` either.
#[zarnik(UnsafeUnpin)]
struct UnsafeUnpinAndUnpin<T> {
    #[pin]
    a: T,
}
unsafe impl<T: Unpin> UnsafeUnpin for UnsafeUnpinAndUnpin<T> {}
impl<T> Unpin for UnsafeUnpinAndUnpin<T> {}

#[zarnik(!Unpin)]
struct NegativeAndUnsafeUnpin<T> {
    #[pin]
    a: T,
}
unsafe impl<T> UnsafeUnpin for NegativeAndUnsafeUnpin<T> {}

// A `#[pinned_drop]` impl needs the `PinnedDrop` argument.
#[zarnik]
struct PinnedDropWithoutArgument {
    #[pin]
    a: u8,
}
#[pinned_drop]
impl PinnedDrop for PinnedDropWithoutArgument {
    fn drop(self: Pin<&mut Self>) {}
}

fn main() {}
