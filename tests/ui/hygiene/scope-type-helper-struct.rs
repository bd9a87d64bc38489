// Types of the surrounding scope named like the struct that the `Unpin` impl is
// written over (`__«Ident»`), named by the item's own fields, in every mode:
// as a struct, an alias, an enum and an import.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it

#[macro_use]
mod support;

use std::marker::PhantomPinned;
use std::pin::{pin, Pin};

use zarnik::{pinned_drop, zarnik, UnsafeUnpin};

/// `Unpin` exactly when `T` is.
struct Wrap<T>(T);

struct __Plain<T>(T);

#[zarnik]
struct Plain<T> {
    #[pin]
    pinned: __Plain<T>,
    unpinned: __Plain<u8>,
}

type __Dropping<T> = Wrap<T>;

#[zarnik(PinnedDrop)]
struct Dropping<T> {
    #[pin]
    pinned: __Dropping<T>,
    unpinned: __Dropping<u8>,
}

#[pinned_drop]
impl<T> PinnedDrop for Dropping<T> {
    fn drop(self: Pin<&mut Self>) {
        *self.project().unpinned = Wrap(0);
    }
}

enum __Unsafe<T> {
    Only(T),
}

#[zarnik(UnsafeUnpin)]
struct Unsafe<T> {
    #[pin]
    pinned: __Unsafe<T>,
    unpinned: __Unsafe<u8>,
}

// SAFETY: no `Pin<&mut Unsafe<T>>` is made for a `T` that is not `Unpin`.
unsafe impl<T: Unpin> UnsafeUnpin for Unsafe<T> {}

use std::marker::PhantomData as __Never;

#[zarnik(!Unpin)]
struct Never<T> {
    #[pin]
    pinned: __Never<T>,
    unpinned: __Never<u8>,
}

type __Replacing<T> = Wrap<T>;

#[zarnik(project_replace)]
struct Replacing<T> {
    #[pin]
    pinned: __Replacing<T>,
    unpinned: __Replacing<u8>,
}

struct __Tuple<T>(T);

#[zarnik(project_replace)]
struct Tuple<T>(#[pin] __Tuple<T>, __Tuple<u8>);

type __Either<T> = Wrap<T>;

#[zarnik(project = EitherProj, project_ref = EitherRef, project_replace = EitherOwn)]
enum Either<T> {
    Pinned(#[pin] __Either<T>),
    Unpinned { unpinned: __Either<u8> },
}

fn main() {
    let mut plain = pin!(Plain {
        pinned: __Plain(1u8),
        unpinned: __Plain(2),
    });
    let this = plain.as_mut().project();
    assert_eq!((this.pinned.0, this.unpinned.0), (1, 2));
    let this = plain.as_ref().project_ref();
    assert_eq!((this.pinned.0, this.unpinned.0), (1, 2));
    assert!(is_unpin!(Plain<u8>));
    assert!(!is_unpin!(Plain<PhantomPinned>));

    let mut dropping = pin!(Dropping {
        pinned: Wrap(3u8),
        unpinned: Wrap(4),
    });
    let this = dropping.as_mut().project();
    assert_eq!((this.pinned.0, this.unpinned.0), (3, 4));
    assert!(is_unpin!(Dropping<u8>));
    assert!(!is_unpin!(Dropping<PhantomPinned>));

    let mut unsafe_unpin = pin!(Unsafe {
        pinned: __Unsafe::Only(5u8),
        unpinned: __Unsafe::Only(6),
    });
    let this = unsafe_unpin.as_mut().project();
    let (__Unsafe::Only(a), __Unsafe::Only(b)) = (&*this.pinned, &*this.unpinned);
    assert_eq!((*a, *b), (5, 6));
    assert!(is_unpin!(Unsafe<u8>));
    assert!(!is_unpin!(Unsafe<PhantomPinned>));

    let mut never = pin!(Never::<u8> {
        pinned: __Never,
        unpinned: __Never,
    });
    let _: Pin<&mut __Never<u8>> = never.as_mut().project().pinned;
    let _: &__Never<u8> = never.as_ref().project_ref().unpinned;
    assert!(!is_unpin!(Never<u8>));

    let mut replacing = pin!(Replacing {
        pinned: Wrap(7u8),
        unpinned: Wrap(8),
    });
    assert_eq!(replacing.as_mut().project().pinned.0, 7);
    let owned = replacing.as_mut().project_replace(Replacing {
        pinned: Wrap(9),
        unpinned: Wrap(10),
    });
    assert_eq!((owned.unpinned.0, replacing.pinned.0), (8, 9));
    assert!(is_unpin!(Replacing<u8>));
    assert!(!is_unpin!(Replacing<PhantomPinned>));

    let mut tuple = pin!(Tuple(__Tuple(11u8), __Tuple(12)));
    let this = tuple.as_mut().project();
    assert_eq!((this.0 .0, this.1 .0), (11, 12));
    let owned = tuple
        .as_mut()
        .project_replace(Tuple(__Tuple(13), __Tuple(14)));
    assert_eq!((owned.1 .0, tuple.0 .0), (12, 13));
    assert!(is_unpin!(Tuple<u8>));
    assert!(!is_unpin!(Tuple<PhantomPinned>));

    let mut either = pin!(Either::Pinned(Wrap(15u8)));
    assert!(matches!(either.as_mut().project(), EitherProj::Pinned(p) if p.0 == 15));
    let owned = either
        .as_mut()
        .project_replace(Either::Unpinned { unpinned: Wrap(16) });
    assert!(matches!(owned, EitherOwn::Pinned(_)));
    assert!(matches!(
        either.as_ref().project_ref(),
        EitherRef::Unpinned { unpinned } if unpinned.0 == 16
    ));
    assert!(is_unpin!(Either<u8>));
    assert!(!is_unpin!(Either<PhantomPinned>));
}
