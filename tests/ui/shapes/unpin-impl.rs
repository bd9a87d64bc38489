// A hand-written `Unpin` conflicts with the generated one in every mode and
// for every kind of field; so does a hand-written `UnsafeUnpin` where the
// generated code implements it (every mode but `UnsafeUnpin`).
use std::fmt::Debug;
use std::marker::{PhantomData, PhantomPinned};

use zarnik::{zarnik, UnsafeUnpin};

// The default mode: `Unpin` where the pinned fields are.
#[zarnik]
struct DefaultSized {
    #[pin]
    a: u8,
}
impl Unpin for DefaultSized {}

#[zarnik]
struct DefaultGenericTail<T: ?Sized> {
    #[pin]
    tail: T,
}
impl<T: ?Sized> Unpin for DefaultGenericTail<T> {}

#[zarnik]
struct DefaultDynTail {
    #[pin]
    tail: dyn Debug,
}
impl Unpin for DefaultDynTail {}

#[zarnik]
struct DefaultSliceTail {
    #[pin]
    tail: [u8],
}
impl Unpin for DefaultSliceTail {}

#[zarnik]
struct DefaultStrTail {
    #[pin]
    tail: str,
}
impl Unpin for DefaultStrTail {}

#[zarnik]
struct DefaultPhantom {
    #[pin]
    a: PhantomPinned,
}
impl Unpin for DefaultPhantom {}

#[zarnik]
struct DefaultMentionsSelf {
    #[pin]
    next: Option<Box<Self>>,
    #[pin]
    marker: PhantomData<Self>,
}
impl Unpin for DefaultMentionsSelf {}

// `UnsafeUnpin`: `Unpin` where the user's `UnsafeUnpin` is.
#[zarnik(UnsafeUnpin)]
struct ByUserSized {
    #[pin]
    a: u8,
}
impl Unpin for ByUserSized {}

#[zarnik(UnsafeUnpin)]
struct ByUserGenericTail<T: ?Sized> {
    #[pin]
    tail: T,
}
impl<T: ?Sized> Unpin for ByUserGenericTail<T> {}

#[zarnik(UnsafeUnpin)]
struct ByUserDynTail {
    #[pin]
    tail: dyn Debug,
}
impl Unpin for ByUserDynTail {}

#[zarnik(UnsafeUnpin)]
struct ByUserSliceTail {
    #[pin]
    tail: [u8],
}
impl Unpin for ByUserSliceTail {}

#[zarnik(UnsafeUnpin)]
struct ByUserStrTail {
    #[pin]
    tail: str,
}
impl Unpin for ByUserStrTail {}

#[zarnik(UnsafeUnpin)]
struct ByUserPhantom {
    #[pin]
    a: PhantomPinned,
}
impl Unpin for ByUserPhantom {}

#[zarnik(UnsafeUnpin)]
struct ByUserMentionsSelf {
    #[pin]
    next: Option<Box<Self>>,
    #[pin]
    marker: PhantomData<Self>,
}
impl Unpin for ByUserMentionsSelf {}

// `!Unpin`: never `Unpin`.
#[zarnik(!Unpin)]
struct NeverSized {
    #[pin]
    a: u8,
}
impl Unpin for NeverSized {}

#[zarnik(!Unpin)]
struct NeverGenericTail<T: ?Sized> {
    #[pin]
    tail: T,
}
impl<T: ?Sized> Unpin for NeverGenericTail<T> {}

#[zarnik(!Unpin)]
struct NeverDynTail {
    #[pin]
    tail: dyn Debug,
}
impl Unpin for NeverDynTail {}

#[zarnik(!Unpin)]
struct NeverSliceTail {
    #[pin]
    tail: [u8],
}
impl Unpin for NeverSliceTail {}

#[zarnik(!Unpin)]
struct NeverStrTail {
    #[pin]
    tail: str,
}
impl Unpin for NeverStrTail {}

#[zarnik(!Unpin)]
struct NeverPhantom {
    #[pin]
    a: PhantomPinned,
}
impl Unpin for NeverPhantom {}

#[zarnik(!Unpin)]
struct NeverMentionsSelf {
    #[pin]
    next: Option<Box<Self>>,
    #[pin]
    marker: PhantomData<Self>,
}
impl Unpin for NeverMentionsSelf {}

// The hidden `UnsafeUnpin` of the default mode.
#[zarnik]
struct DefaultUnsafeSized {
    #[pin]
    a: u8,
}
unsafe impl UnsafeUnpin for DefaultUnsafeSized {}

#[zarnik]
struct DefaultUnsafeGenericTail<T: ?Sized> {
    #[pin]
    tail: T,
}
unsafe impl<T: ?Sized> UnsafeUnpin for DefaultUnsafeGenericTail<T> {}

#[zarnik]
struct DefaultUnsafeDynTail {
    #[pin]
    tail: dyn Debug,
}
unsafe impl UnsafeUnpin for DefaultUnsafeDynTail {}

#[zarnik]
struct DefaultUnsafeSliceTail {
    #[pin]
    tail: [u8],
}
unsafe impl UnsafeUnpin for DefaultUnsafeSliceTail {}

#[zarnik]
struct DefaultUnsafeStrTail {
    #[pin]
    tail: str,
}
unsafe impl UnsafeUnpin for DefaultUnsafeStrTail {}

#[zarnik]
struct DefaultUnsafePhantom {
    #[pin]
    a: PhantomPinned,
}
unsafe impl UnsafeUnpin for DefaultUnsafePhantom {}

#[zarnik]
struct DefaultUnsafeMentionsSelf {
    #[pin]
    next: Option<Box<Self>>,
    #[pin]
    marker: PhantomData<Self>,
}
unsafe impl UnsafeUnpin for DefaultUnsafeMentionsSelf {}

// The hidden `UnsafeUnpin` of `!Unpin`.
#[zarnik(!Unpin)]
struct NeverUnsafeSized {
    #[pin]
    a: u8,
}
unsafe impl UnsafeUnpin for NeverUnsafeSized {}

#[zarnik(!Unpin)]
struct NeverUnsafeGenericTail<T: ?Sized> {
    #[pin]
    tail: T,
}
unsafe impl<T: ?Sized> UnsafeUnpin for NeverUnsafeGenericTail<T> {}

#[zarnik(!Unpin)]
struct NeverUnsafeDynTail {
    #[pin]
    tail: dyn Debug,
}
unsafe impl UnsafeUnpin for NeverUnsafeDynTail {}

#[zarnik(!Unpin)]
struct NeverUnsafeSliceTail {
    #[pin]
    tail: [u8],
}
unsafe impl UnsafeUnpin for NeverUnsafeSliceTail {}

#[zarnik(!Unpin)]
struct NeverUnsafeStrTail {
    #[pin]
    tail: str,
}
unsafe impl UnsafeUnpin for NeverUnsafeStrTail {}

#[zarnik(!Unpin)]
struct NeverUnsafePhantom {
    #[pin]
    a: PhantomPinned,
}
unsafe impl UnsafeUnpin for NeverUnsafePhantom {}

#[zarnik(!Unpin)]
struct NeverUnsafeMentionsSelf {
    #[pin]
    next: Option<Box<Self>>,
    #[pin]
    marker: PhantomData<Self>,
}
unsafe impl UnsafeUnpin for NeverUnsafeMentionsSelf {}

fn main() {}
