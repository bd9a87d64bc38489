//! The type is `Unpin` when its pinned fields are (in the default mode, and
//! under `PinnedDrop` and `project_replace`, which keep it) or where the
//! user's `UnsafeUnpin` applies, for every kind of field: whatever the
//! unpinned fields are, an unsized tail, and fields that mention `Self`.
//! The other direction is in `ui/shapes/not-unpin.rs`.
#![allow(dead_code)]

use std::fmt::Debug;
use std::marker::{PhantomData, PhantomPinned};
use std::pin::Pin;

use zarnik::{pinned_drop, zarnik, UnsafeUnpin};

fn assert_unpin<T: ?Sized + Unpin>() {}

#[zarnik]
struct SizedField<T> {
    #[pin]
    pinned: u8,
    unpinned: T,
}

#[zarnik]
struct GenericTail<T: ?Sized> {
    unpinned: PhantomPinned,
    #[pin]
    tail: T,
}

#[zarnik]
struct DynTail {
    unpinned: PhantomPinned,
    #[pin]
    tail: dyn Debug + Unpin,
}

#[zarnik]
struct SliceTail {
    unpinned: PhantomPinned,
    #[pin]
    tail: [u8],
}

#[zarnik]
struct StrTail {
    unpinned: PhantomPinned,
    #[pin]
    tail: str,
}

#[zarnik]
struct UnpinnedTail {
    #[pin]
    pinned: u8,
    tail: [PhantomPinned],
}

// `PhantomData<Self>` makes the question whether the type is `Unpin` depend
// on itself: that holds, as it does for a struct without the macro.
#[zarnik]
struct MentionsSelf<T> {
    #[pin]
    next: Option<Box<Self>>,
    #[pin]
    marker: PhantomData<Self>,
    #[pin]
    value: T,
    unpinned: PhantomPinned,
}

#[zarnik(PinnedDrop)]
struct DropGenericTail<T: ?Sized> {
    unpinned: PhantomPinned,
    #[pin]
    tail: T,
}
#[pinned_drop]
impl<T: ?Sized> PinnedDrop for DropGenericTail<T> {
    fn drop(self: Pin<&mut Self>) {}
}

#[zarnik(PinnedDrop)]
struct DropSliceTail {
    #[pin]
    tail: [u8],
}
#[pinned_drop]
impl PinnedDrop for DropSliceTail {
    fn drop(self: Pin<&mut Self>) {}
}

#[zarnik(project_replace)]
struct Replace<T> {
    #[pin]
    pinned: T,
    next: Option<Box<Self>>,
    unpinned: PhantomPinned,
}

// `UnsafeUnpin`: the user's impl decides, even against the pinned fields.
#[zarnik(UnsafeUnpin)]
struct ByUserPhantom {
    #[pin]
    pinned: PhantomPinned,
}
// SAFETY: nothing relies on the field staying pinned.
unsafe impl UnsafeUnpin for ByUserPhantom {}

#[zarnik(UnsafeUnpin)]
struct ByUserGenericTail<T: ?Sized> {
    #[pin]
    tail: T,
}
// SAFETY: the only pinned field is `Unpin`.
unsafe impl<T: ?Sized + Unpin> UnsafeUnpin for ByUserGenericTail<T> {}

#[zarnik(UnsafeUnpin)]
struct ByUserSliceTail {
    #[pin]
    tail: [PhantomPinned],
}
// SAFETY: nothing relies on the elements staying pinned.
unsafe impl UnsafeUnpin for ByUserSliceTail {}

#[zarnik(UnsafeUnpin)]
struct ByUserMentionsSelf {
    #[pin]
    marker: PhantomData<Self>,
}
// SAFETY: the only pinned field holds nothing.
unsafe impl UnsafeUnpin for ByUserMentionsSelf {}

#[test]
fn unpin_where_the_pinned_fields_or_the_users_impl_allow() {
    assert_unpin::<SizedField<PhantomPinned>>();
    assert_unpin::<GenericTail<[u8]>>();
    assert_unpin::<GenericTail<str>>();
    assert_unpin::<GenericTail<dyn Debug + Unpin>>();
    assert_unpin::<DynTail>();
    assert_unpin::<SliceTail>();
    assert_unpin::<StrTail>();
    assert_unpin::<UnpinnedTail>();
    assert_unpin::<MentionsSelf<u8>>();
    assert_unpin::<DropGenericTail<[u8]>>();
    assert_unpin::<DropSliceTail>();
    assert_unpin::<Replace<u8>>();
    assert_unpin::<ByUserPhantom>();
    assert_unpin::<ByUserGenericTail<[u8]>>();
    assert_unpin::<ByUserSliceTail>();
    assert_unpin::<ByUserMentionsSelf>();
}

// Being `Unpin`, an unsized value can be pinned and unpinned again in safe
// code, and its projection reaches the tail.
#[test]
fn an_unpin_unsized_value_is_pinned_by_safe_code() {
    let mut boxed: Box<GenericTail<[u8]>> = Box::new(GenericTail {
        unpinned: PhantomPinned,
        tail: [1u8, 2, 3],
    });
    let this = Pin::new(&mut *boxed).project();
    this.tail.get_mut()[0] = 7;
    let value: &mut GenericTail<[u8]> = Pin::into_inner(Pin::new(&mut *boxed));
    assert_eq!(&value.tail, &[7, 2, 3]);

    let mut by_user: Box<ByUserGenericTail<[u8]>> = Box::new(ByUserGenericTail { tail: [4u8, 5] });
    let this = Pin::new(&mut *by_user).project();
    assert_eq!(this.tail.get_mut().len(), 2);
}
