// A hand-written `Drop` is rejected whatever the fields are: sized, a type
// parameter that may be unsized, an unsized tail of a type without type
// parameters (pinned or not), `PhantomPinned`, or types that mention `Self`.
// Without `PinnedDrop` it meets the guard trait; with it, the generated `Drop`.
use std::fmt::Debug;
use std::marker::{PhantomData, PhantomPinned};
use std::pin::Pin;

use zarnik::{pinned_drop, zarnik};

#[zarnik]
struct SizedField {
    #[pin]
    a: u8,
}
impl Drop for SizedField {
    fn drop(&mut self) {}
}

#[zarnik]
struct GenericTail<T: ?Sized> {
    len: usize,
    #[pin]
    tail: T,
}
impl<T: ?Sized> Drop for GenericTail<T> {
    fn drop(&mut self) {}
}

#[zarnik]
struct DynTail {
    len: usize,
    #[pin]
    tail: dyn Debug,
}
impl Drop for DynTail {
    fn drop(&mut self) {}
}

#[zarnik]
struct DynTailWithLifetime<'a> {
    len: usize,
    #[pin]
    tail: dyn Debug + 'a,
}
impl Drop for DynTailWithLifetime<'_> {
    fn drop(&mut self) {}
}

#[zarnik]
struct SliceTail {
    len: usize,
    #[pin]
    tail: [u8],
}
impl Drop for SliceTail {
    fn drop(&mut self) {}
}

#[zarnik]
struct StrTail {
    len: usize,
    #[pin]
    tail: str,
}
impl Drop for StrTail {
    fn drop(&mut self) {}
}

#[zarnik]
struct UnpinnedSliceTail {
    #[pin]
    len: usize,
    tail: [u8],
}
impl Drop for UnpinnedSliceTail {
    fn drop(&mut self) {}
}

#[zarnik]
struct Phantom {
    #[pin]
    a: PhantomPinned,
}
impl Drop for Phantom {
    fn drop(&mut self) {}
}

#[zarnik]
struct MentionsSelf {
    #[pin]
    next: Option<Box<Self>>,
    #[pin]
    marker: PhantomData<Self>,
    boxed: Box<Self>,
}
impl Drop for MentionsSelf {
    fn drop(&mut self) {}
}

// The guard does not depend on the `Unpin` mode.
#[zarnik(UnsafeUnpin)]
struct UnsafeUnpinSliceTail {
    #[pin]
    tail: [u8],
}
impl Drop for UnsafeUnpinSliceTail {
    fn drop(&mut self) {}
}

#[zarnik(!Unpin)]
struct NotUnpinDynTail {
    #[pin]
    tail: dyn Debug,
}
impl Drop for NotUnpinDynTail {
    fn drop(&mut self) {}
}

#[zarnik(PinnedDrop)]
struct PinnedDropSized {
    #[pin]
    a: u8,
}
#[pinned_drop]
impl PinnedDrop for PinnedDropSized {
    fn drop(self: Pin<&mut Self>) {}
}
impl Drop for PinnedDropSized {
    fn drop(&mut self) {}
}

#[zarnik(PinnedDrop)]
struct PinnedDropGenericTail<T: ?Sized> {
    #[pin]
    tail: T,
}
#[pinned_drop]
impl<T: ?Sized> PinnedDrop for PinnedDropGenericTail<T> {
    fn drop(self: Pin<&mut Self>) {}
}
impl<T: ?Sized> Drop for PinnedDropGenericTail<T> {
    fn drop(&mut self) {}
}

#[zarnik(PinnedDrop)]
struct PinnedDropDynTail {
    #[pin]
    tail: dyn Debug,
}
#[pinned_drop]
impl PinnedDrop for PinnedDropDynTail {
    fn drop(self: Pin<&mut Self>) {}
}
impl Drop for PinnedDropDynTail {
    fn drop(&mut self) {}
}

#[zarnik(PinnedDrop)]
struct PinnedDropSliceTail {
    #[pin]
    tail: [u8],
}
#[pinned_drop]
impl PinnedDrop for PinnedDropSliceTail {
    fn drop(self: Pin<&mut Self>) {}
}
impl Drop for PinnedDropSliceTail {
    fn drop(&mut self) {}
}

#[zarnik(PinnedDrop)]
struct PinnedDropStrTail {
    #[pin]
    tail: str,
}
#[pinned_drop]
impl PinnedDrop for PinnedDropStrTail {
    fn drop(self: Pin<&mut Self>) {}
}
impl Drop for PinnedDropStrTail {
    fn drop(&mut self) {}
}

#[zarnik(PinnedDrop)]
struct PinnedDropPhantom {
    #[pin]
    a: PhantomPinned,
}
#[pinned_drop]
impl PinnedDrop for PinnedDropPhantom {
    fn drop(self: Pin<&mut Self>) {}
}
impl Drop for PinnedDropPhantom {
    fn drop(&mut self) {}
}

#[zarnik(PinnedDrop)]
struct PinnedDropMentionsSelf {
    #[pin]
    next: Option<Box<Self>>,
    marker: PhantomData<Self>,
}
#[pinned_drop]
impl PinnedDrop for PinnedDropMentionsSelf {
    fn drop(self: Pin<&mut Self>) {}
}
impl Drop for PinnedDropMentionsSelf {
    fn drop(&mut self) {}
}

fn main() {}
