//! zarnik used only through a facade crate that re-exports it (`pub use zarnik;`): every form
//! of `crate = PATH`, both attributes, and a `macro_rules!` front door that names the runtime
//! through `$crate`. The crate does not depend on zarnik, and no warning may fire.
#![deny(warnings)]

use std::cell::Cell;
use std::marker::PhantomData;
use std::marker::PhantomPinned;
use std::pin::Pin;

use facade::zarnik::{pinned_drop, zarnik, UnsafeUnpin};

/// Whether the concrete type `$ty` is `Unpin`: the inherent constant exists only where the
/// bound holds; elsewhere lookup falls back to the trait's (so one of them is never used).
macro_rules! is_unpin {
    ($ty:ty) => {{
        #[allow(dead_code)]
        trait Fallback {
            const UNPIN: bool = false;
        }
        struct Probe<T: ?Sized>(PhantomData<T>);
        impl<T: ?Sized> Fallback for Probe<T> {}
        #[allow(dead_code)]
        impl<T: ?Sized + Unpin> Probe<T> {
            const UNPIN: bool = true;
        }
        <Probe<$ty>>::UNPIN
    }};
}

#[zarnik(crate = facade::zarnik)]
struct Plain<T> {
    #[pin]
    pinned: T,
    unpinned: u8,
}

// An absolute path, in the string form, and the owned projection.
#[facade::zarnik::zarnik(crate = "::facade::zarnik", project_replace)]
struct Replaced<T> {
    #[pin]
    pinned: T,
    count: u8,
}

#[zarnik(crate = ::facade::zarnik, PinnedDrop)]
struct Logged<'a> {
    #[pin]
    value: u8,
    log: &'a Cell<u32>,
}

#[pinned_drop(crate = facade::zarnik)]
impl PinnedDrop for Logged<'_> {
    fn drop(self: Pin<&mut Self>) {
        let this = self.project();
        this.log.set(this.log.get() * 10 + u32::from(*this.value));
    }
}

#[zarnik(crate = facade::zarnik, UnsafeUnpin)]
struct Manual<T> {
    #[pin]
    inner: T,
}

// SAFETY: `Manual` never hands out `&mut T` while pinned.
unsafe impl<T: Unpin> UnsafeUnpin for Manual<T> {}

facade::pinned! {
    /// Through the front door, with named projections placed outside the generated block.
    struct ViaMacro<T> {
        #[pin]
        pinned: T,
        other: u8,
    }
}

facade::pinned_with! {
    (project = EitherProj, project_ref = EitherRef, !Unpin)
    enum Either<A, B> {
        Left(#[pin] A),
        Right { #[pin] right: B, count: u8 },
    }
}

#[test]
fn projections_through_every_form_of_the_path() {
    let mut plain = Box::pin(Plain {
        pinned: 1u8,
        unpinned: 2,
    });
    let this = plain.as_mut().project();
    *this.unpinned += 1;
    let _: Pin<&mut u8> = this.pinned;
    assert_eq!(*plain.as_ref().project_ref().unpinned, 3);

    let mut replaced = Box::pin(Replaced {
        pinned: 5u16,
        count: 6,
    });
    let old = replaced.as_mut().project_replace(Replaced {
        pinned: 7,
        count: 8,
    });
    assert_eq!(old.count, 6);
    assert_eq!(replaced.pinned, 7);

    let mut via = Box::pin(ViaMacro {
        pinned: 'a',
        other: 0,
    });
    *via.as_mut().project().other = 9;
    assert_eq!(via.other, 9);

    for mut either in [
        Either::<u8, u8>::Left(1),
        Either::Right { right: 1, count: 2 },
    ] {
        // SAFETY: `either` is not moved again while pinned.
        let mut either = unsafe { Pin::new_unchecked(&mut either) };
        match either.as_mut().project() {
            EitherProj::Right { right, count } => {
                let _: Pin<&mut u8> = right;
                *count += 1;
            }
            EitherProj::Left(left) => assert_eq!(*left, 1),
        }
        if let EitherRef::Right { count, .. } = either.as_ref().project_ref() {
            assert_eq!(*count, 3);
        }
    }

    let manual = Box::pin(Manual { inner: 3u8 });
    let _: Pin<&u8> = manual.as_ref().project_ref().inner;
}

#[test]
fn pinned_drop_through_the_facade() {
    let log = Cell::new(0);
    drop(Box::pin(Logged {
        value: 4,
        log: &log,
    }));
    assert_eq!(log.get(), 4);
}

#[test]
fn unpin_through_the_facade() {
    assert!(is_unpin!(Plain<u8>));
    assert!(!is_unpin!(Plain<PhantomPinned>));
    assert!(is_unpin!(Manual<u8>));
    assert!(!is_unpin!(Manual<PhantomPinned>));
    assert!(!is_unpin!(Either<u8, u8>));
    assert!(is_unpin!(ViaMacro<u8>));
}
