// A module of the surrounding scope named like the expansion's alias of the
// runtime crate (`_zarnik`), whose items the item's own fields name, in every
// mode; and an import of that name.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it

#[macro_use]
mod support;

use std::marker::PhantomPinned;
use std::pin::{pin, Pin};

use zarnik::{pinned_drop, zarnik, UnsafeUnpin};

mod _zarnik {
    /// `Unpin` exactly when `T` is.
    pub struct Wrap<T>(pub T);

    pub const LEN: usize = 2;
}

#[zarnik]
struct Plain<T> {
    #[pin]
    pinned: _zarnik::Wrap<T>,
    unpinned: [u8; _zarnik::LEN],
}

#[zarnik(PinnedDrop)]
struct Dropping<T> {
    #[pin]
    pinned: _zarnik::Wrap<T>,
    unpinned: _zarnik::Wrap<u8>,
}

#[pinned_drop]
impl<T> PinnedDrop for Dropping<T> {
    fn drop(self: Pin<&mut Self>) {
        self.project().unpinned.0 = 0;
    }
}

#[zarnik(UnsafeUnpin)]
struct Unsafe<T> {
    #[pin]
    pinned: _zarnik::Wrap<T>,
}

// SAFETY: no `Pin<&mut Unsafe<T>>` is made for a `T` that is not `Unpin`.
unsafe impl<T: Unpin> UnsafeUnpin for Unsafe<T> {}

#[zarnik(!Unpin, project_replace)]
struct Replacing<T>(#[pin] _zarnik::Wrap<T>, _zarnik::Wrap<u8>);

#[zarnik(project = NamedProj, project_ref = NamedRef, project_replace = NamedOwn)]
struct Named<T> {
    #[pin]
    pinned: _zarnik::Wrap<T>,
    unpinned: _zarnik::Wrap<u8>,
}

#[zarnik(project = ChoiceProj, project_replace = ChoiceOwn)]
enum Choice<T> {
    Pinned(#[pin] _zarnik::Wrap<T>),
    Unpinned { unpinned: [u8; _zarnik::LEN] },
}

mod imported {
    use std::marker as _zarnik;
    use zarnik::zarnik;

    #[zarnik(project_replace)]
    pub struct Plain<T> {
        #[pin]
        pub pinned: _zarnik::PhantomData<T>,
        pub unpinned: u8,
    }
}

fn main() {
    let mut plain = pin!(Plain {
        pinned: _zarnik::Wrap(1u8),
        unpinned: [2; 2],
    });
    let this = plain.as_mut().project();
    assert_eq!((this.pinned.0, *this.unpinned), (1, [2, 2]));
    assert_eq!(plain.as_ref().project_ref().pinned.0, 1);
    assert!(is_unpin!(Plain<u8>));
    assert!(!is_unpin!(Plain<PhantomPinned>));

    let mut dropping = pin!(Dropping {
        pinned: _zarnik::Wrap(3u8),
        unpinned: _zarnik::Wrap(4),
    });
    let this = dropping.as_mut().project();
    assert_eq!((this.pinned.0, this.unpinned.0), (3, 4));
    assert!(is_unpin!(Dropping<u8>));
    assert!(!is_unpin!(Dropping<PhantomPinned>));

    let mut unsafe_unpin = pin!(Unsafe {
        pinned: _zarnik::Wrap(5u8)
    });
    assert_eq!(unsafe_unpin.as_mut().project().pinned.0, 5);
    assert!(is_unpin!(Unsafe<u8>));
    assert!(!is_unpin!(Unsafe<PhantomPinned>));

    let mut replacing = pin!(Replacing(_zarnik::Wrap(6u8), _zarnik::Wrap(7)));
    assert_eq!(replacing.as_mut().project().1 .0, 7);
    let old = replacing
        .as_mut()
        .project_replace(Replacing(_zarnik::Wrap(8), _zarnik::Wrap(9)));
    assert_eq!((old.1 .0, replacing.0 .0), (7, 8));
    assert!(!is_unpin!(Replacing<u8>));

    let mut named = pin!(Named {
        pinned: _zarnik::Wrap(10u8),
        unpinned: _zarnik::Wrap(11),
    });
    let NamedProj { pinned, unpinned } = named.as_mut().project();
    assert_eq!((pinned.0, unpinned.0), (10, 11));
    let NamedRef { pinned, .. } = named.as_ref().project_ref();
    assert_eq!(pinned.0, 10);
    let NamedOwn { unpinned, .. } = named.as_mut().project_replace(Named {
        pinned: _zarnik::Wrap(12),
        unpinned: _zarnik::Wrap(13),
    });
    assert_eq!(unpinned.0, 11);
    assert!(is_unpin!(Named<u8>));
    assert!(!is_unpin!(Named<PhantomPinned>));

    let mut choice = pin!(Choice::Pinned(_zarnik::Wrap(14u8)));
    assert!(matches!(choice.as_mut().project(), ChoiceProj::Pinned(p) if p.0 == 14));
    let old = choice
        .as_mut()
        .project_replace(Choice::Unpinned { unpinned: [15; 2] });
    assert!(matches!(old, ChoiceOwn::Pinned(_)));
    assert!(matches!(
        choice.as_mut().project(),
        ChoiceProj::Unpinned { unpinned: [15, 15] }
    ));
    assert!(is_unpin!(Choice<u8>));
    assert!(!is_unpin!(Choice<PhantomPinned>));

    let mut imported = pin!(imported::Plain::<u8> {
        pinned: std::marker::PhantomData,
        unpinned: 16,
    });
    assert_eq!(*imported.as_mut().project().unpinned, 16);
    let old = imported.as_mut().project_replace(imported::Plain {
        pinned: std::marker::PhantomData,
        unpinned: 17,
    });
    assert_eq!((old.unpinned, imported.unpinned), (16, 17));
    assert!(!is_unpin!(imported::Plain<PhantomPinned>));
}
