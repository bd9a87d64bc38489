// The type is not `Unpin` when a pinned field is not (the default mode, and
// `PinnedDrop` and `project_replace`, which keep it), when the user's
// `UnsafeUnpin` does not apply, and never under `!Unpin`, for every kind of
// field.
use std::fmt::Debug;
use std::marker::{PhantomData, PhantomPinned};
use std::pin::Pin;

use zarnik::{pinned_drop, zarnik, UnsafeUnpin};

fn is_unpin<T: ?Sized + Unpin>() {}

#[zarnik]
struct Phantom {
    #[pin]
    a: PhantomPinned,
}

#[zarnik]
struct Generic<T> {
    #[pin]
    a: T,
}

#[zarnik]
struct GenericTail<T: ?Sized> {
    len: usize,
    #[pin]
    tail: T,
}

#[zarnik]
struct DynTail {
    len: usize,
    #[pin]
    tail: dyn Debug,
}

#[zarnik]
struct SliceTail {
    len: usize,
    #[pin]
    tail: [PhantomPinned],
}

// An `Unpin` tail does not make up for another pinned field.
#[zarnik]
struct StrTail {
    #[pin]
    a: PhantomPinned,
    #[pin]
    tail: str,
}

#[zarnik]
struct MentionsSelf<T> {
    #[pin]
    next: Option<Box<Self>>,
    #[pin]
    marker: PhantomData<Self>,
    #[pin]
    value: T,
}

#[zarnik(PinnedDrop)]
struct DropGenericTail<T: ?Sized> {
    #[pin]
    tail: T,
}
#[pinned_drop]
impl<T: ?Sized> PinnedDrop for DropGenericTail<T> {
    fn drop(self: Pin<&mut Self>) {}
}

#[zarnik(project_replace)]
struct Replace<T> {
    #[pin]
    a: T,
    next: Option<Box<Self>>,
}

// `UnsafeUnpin` without the user's impl, and with one that does not apply.
#[zarnik(UnsafeUnpin)]
struct NoUserImplSliceTail {
    #[pin]
    tail: [u8],
}

#[zarnik(UnsafeUnpin)]
struct NoUserImplMentionsSelf {
    #[pin]
    marker: PhantomData<Self>,
}

#[zarnik(UnsafeUnpin)]
struct UserImplGenericTail<T: ?Sized> {
    #[pin]
    tail: T,
}
unsafe impl<T: ?Sized + Unpin> UnsafeUnpin for UserImplGenericTail<T> {}

// `!Unpin`, with every pinned field `Unpin`.
#[zarnik(!Unpin)]
struct NeverSized {
    #[pin]
    a: u8,
}

#[zarnik(!Unpin)]
struct NeverGenericTail<T: ?Sized> {
    #[pin]
    tail: T,
}

#[zarnik(!Unpin)]
struct NeverDynTail {
    #[pin]
    tail: dyn Debug + Unpin,
}

#[zarnik(!Unpin)]
struct NeverStrTail {
    #[pin]
    tail: str,
}

#[zarnik(!Unpin)]
struct NeverMentionsSelf {
    #[pin]
    next: Option<Box<Self>>,
    #[pin]
    marker: PhantomData<Self>,
}

fn main() {
    is_unpin::<Phantom>();
    is_unpin::<Generic<PhantomPinned>>();
    is_unpin::<GenericTail<dyn Debug>>();
    is_unpin::<GenericTail<[PhantomPinned]>>();
    is_unpin::<DynTail>();
    is_unpin::<SliceTail>();
    is_unpin::<StrTail>();
    is_unpin::<MentionsSelf<PhantomPinned>>();
    is_unpin::<DropGenericTail<dyn Debug>>();
    is_unpin::<Replace<PhantomPinned>>();
    is_unpin::<NoUserImplSliceTail>();
    is_unpin::<NoUserImplMentionsSelf>();
    is_unpin::<UserImplGenericTail<dyn Debug>>();
    is_unpin::<NeverSized>();
    is_unpin::<NeverGenericTail<[u8]>>();
    is_unpin::<NeverDynTail>();
    is_unpin::<NeverStrTail>();
    is_unpin::<NeverMentionsSelf>();
}
