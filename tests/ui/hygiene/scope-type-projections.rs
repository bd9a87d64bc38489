// Types of the surrounding scope named like the default projection types
// (`__«Ident»Projection`, `…Ref`, `…Owned`), named by the item's own fields,
// also when the user names some of the projections and not the others.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it

#[macro_use]
mod support;

use std::marker::PhantomPinned;
use std::pin::{pin, Pin};

use zarnik::{pinned_drop, zarnik};

/// `Unpin` exactly when `T` is.
struct Wrap<T>(T);

struct __PlainProjection<T>(T);
type __PlainProjectionRef = Wrap<u8>;

#[zarnik]
struct Plain<T> {
    #[pin]
    pinned: __PlainProjection<T>,
    unpinned: __PlainProjectionRef,
}

type __OwnedProjection<T> = Wrap<T>;
type __OwnedProjectionRef<T> = Wrap<T>;
type __OwnedProjectionOwned = Wrap<u8>;

#[zarnik(project_replace)]
struct Owned<T>(
    #[pin] __OwnedProjection<T>,
    __OwnedProjectionRef<u8>,
    __OwnedProjectionOwned,
);

// The projection that is named is no longer hidden; the others still are.
type __PartlyProjection<T> = Wrap<T>;
type __PartlyProjectionRef = Wrap<u8>;
type __PartlyProjectionOwned = Wrap<u8>;

#[zarnik(project = PartlyProj, project_replace)]
struct Partly<T> {
    #[pin]
    pinned: __PartlyProjection<T>,
    unpinned: __PartlyProjectionRef,
    owned: __PartlyProjectionOwned,
}

type __DroppingProjection<T> = Wrap<T>;
type __DroppingProjectionRef = Wrap<u8>;

#[zarnik(PinnedDrop, project_ref = DroppingRef)]
struct Dropping<T> {
    #[pin]
    pinned: __DroppingProjection<T>,
    unpinned: __DroppingProjectionRef,
}

#[pinned_drop]
impl<T> PinnedDrop for Dropping<T> {
    fn drop(self: Pin<&mut Self>) {
        self.project().unpinned.0 = 0;
    }
}

// An enum has no hidden projection types; the names stay the user's.
type __ChoiceProjection<T> = Wrap<T>;
type __ChoiceProjectionRef = Wrap<u8>;

#[zarnik(project = ChoiceProj, project_ref = ChoiceRef)]
enum Choice<T> {
    Pinned(#[pin] __ChoiceProjection<T>),
    Unpinned(__ChoiceProjectionRef),
}

fn main() {
    let mut plain = pin!(Plain {
        pinned: __PlainProjection(1u8),
        unpinned: Wrap(2),
    });
    let this = plain.as_mut().project();
    assert_eq!((this.pinned.0, this.unpinned.0), (1, 2));
    let this = plain.as_ref().project_ref();
    assert_eq!((this.pinned.0, this.unpinned.0), (1, 2));
    assert!(is_unpin!(Plain<u8>));
    assert!(!is_unpin!(Plain<PhantomPinned>));

    let mut owned = pin!(Owned(Wrap(3u8), Wrap(4), Wrap(5)));
    let this = owned.as_mut().project();
    assert_eq!((this.0 .0, this.1 .0, this.2 .0), (3, 4, 5));
    let old = owned
        .as_mut()
        .project_replace(Owned(Wrap(6), Wrap(7), Wrap(8)));
    assert_eq!((old.1 .0, old.2 .0), (4, 5));
    assert_eq!(owned.as_ref().project_ref().0 .0, 6);
    assert!(is_unpin!(Owned<u8>));
    assert!(!is_unpin!(Owned<PhantomPinned>));

    let mut partly = pin!(Partly {
        pinned: Wrap(9u8),
        unpinned: Wrap(10),
        owned: Wrap(11),
    });
    let PartlyProj {
        pinned,
        unpinned,
        owned,
    } = partly.as_mut().project();
    assert_eq!((pinned.0, unpinned.0, owned.0), (9, 10, 11));
    assert_eq!(partly.as_ref().project_ref().unpinned.0, 10);
    let old = partly.as_mut().project_replace(Partly {
        pinned: Wrap(12),
        unpinned: Wrap(13),
        owned: Wrap(14),
    });
    assert_eq!((old.unpinned.0, old.owned.0), (10, 11));
    assert!(is_unpin!(Partly<u8>));
    assert!(!is_unpin!(Partly<PhantomPinned>));

    let mut dropping = pin!(Dropping {
        pinned: Wrap(15u8),
        unpinned: Wrap(16),
    });
    let this = dropping.as_mut().project();
    assert_eq!((this.pinned.0, this.unpinned.0), (15, 16));
    let DroppingRef { pinned, unpinned } = dropping.as_ref().project_ref();
    assert_eq!((pinned.0, unpinned.0), (15, 16));
    assert!(is_unpin!(Dropping<u8>));
    assert!(!is_unpin!(Dropping<PhantomPinned>));

    let mut choice = pin!(Choice::Pinned(Wrap(17u8)));
    assert!(matches!(choice.as_mut().project(), ChoiceProj::Pinned(p) if p.0 == 17));
    assert!(matches!(choice.as_ref().project_ref(), ChoiceRef::Pinned(p) if p.0 == 17));
    let choice = Choice::<u8>::Unpinned(Wrap(18));
    assert!(matches!(choice, Choice::Unpinned(Wrap(18))));
    assert!(is_unpin!(Choice<u8>));
    assert!(!is_unpin!(Choice<PhantomPinned>));
}
