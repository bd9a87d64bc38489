// Type parameters named like the alias of the runtime crate (`_zarnik`) and the
// hidden items (`__«Ident»`, `__«Ident»Projection…`, `«Ident»MustNotImplDrop`),
// in the modes that make them.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it

#[macro_use]
mod support;

use std::marker::PhantomPinned;
use std::pin::{pin, Pin};

use zarnik::{pinned_drop, zarnik, UnsafeUnpin};

#[allow(non_camel_case_types)]
#[zarnik]
struct Alias<_zarnik> {
    #[pin]
    pinned: _zarnik,
    unpinned: Option<_zarnik>,
}

#[allow(non_camel_case_types)]
#[zarnik(PinnedDrop)]
struct AliasDropping<_zarnik> {
    #[pin]
    pinned: _zarnik,
}

#[pinned_drop]
#[allow(non_camel_case_types)]
impl<_zarnik> PinnedDrop for AliasDropping<_zarnik> {
    fn drop(self: Pin<&mut Self>) {
        let _: Pin<&mut _zarnik> = self.project().pinned;
    }
}

#[allow(non_camel_case_types)]
#[zarnik(UnsafeUnpin, project_replace)]
struct AliasUnsafe<_zarnik>(#[pin] _zarnik, u8);

// SAFETY: no `Pin<&mut AliasUnsafe<T>>` is made for a `T` that is not `Unpin`.
unsafe impl<T: Unpin> UnsafeUnpin for AliasUnsafe<T> {}

#[allow(non_camel_case_types)]
#[zarnik(!Unpin, project = AliasChoiceProj, project_replace = AliasChoiceOwn)]
enum AliasChoice<_zarnik> {
    Pinned(#[pin] _zarnik),
    Unpinned { unpinned: _zarnik },
}

#[zarnik]
struct Helper<__Helper> {
    #[pin]
    pinned: __Helper,
}

#[zarnik(project_replace)]
struct Projections<
    __ProjectionsProjection,
    __ProjectionsProjectionRef,
    __ProjectionsProjectionOwned,
> {
    #[pin]
    pinned: __ProjectionsProjection,
    unpinned: __ProjectionsProjectionRef,
    owned: __ProjectionsProjectionOwned,
}

#[zarnik]
struct Guard<T, GuardMustNotImplDrop> {
    #[pin]
    pinned: T,
    unpinned: GuardMustNotImplDrop,
}

fn main() {
    let mut alias = pin!(Alias {
        pinned: 1u8,
        unpinned: Some(2),
    });
    let this = alias.as_mut().project();
    assert_eq!((*this.pinned, *this.unpinned), (1, Some(2)));
    assert_eq!(*alias.as_ref().project_ref().pinned, 1);
    assert!(is_unpin!(Alias<u8>));
    assert!(!is_unpin!(Alias<PhantomPinned>));

    let mut dropping = pin!(AliasDropping { pinned: 3u8 });
    assert_eq!(*dropping.as_mut().project().pinned, 3);
    assert!(is_unpin!(AliasDropping<u8>));
    assert!(!is_unpin!(AliasDropping<PhantomPinned>));

    let mut unsafe_unpin = pin!(AliasUnsafe(4u8, 5));
    assert_eq!(*unsafe_unpin.as_mut().project().1, 5);
    let old = unsafe_unpin.as_mut().project_replace(AliasUnsafe(6, 7));
    assert_eq!((old.1, unsafe_unpin.0), (5, 6));
    assert!(is_unpin!(AliasUnsafe<u8>));
    assert!(!is_unpin!(AliasUnsafe<PhantomPinned>));

    let mut choice = pin!(AliasChoice::Pinned(8u8));
    assert!(matches!(choice.as_mut().project(), AliasChoiceProj::Pinned(p) if *p == 8));
    let old = choice
        .as_mut()
        .project_replace(AliasChoice::Unpinned { unpinned: 9 });
    assert!(matches!(old, AliasChoiceOwn::Pinned(_)));
    assert!(matches!(*choice, AliasChoice::Unpinned { unpinned: 9 }));
    assert!(!is_unpin!(AliasChoice<u8>));

    let mut helper = pin!(Helper { pinned: 10u8 });
    assert_eq!(*helper.as_mut().project().pinned, 10);
    assert!(is_unpin!(Helper<u8>));
    assert!(!is_unpin!(Helper<PhantomPinned>));

    let mut projections = pin!(Projections {
        pinned: 11u8,
        unpinned: 12u16,
        owned: 13u32,
    });
    let this = projections.as_mut().project();
    assert_eq!((*this.pinned, *this.unpinned, *this.owned), (11, 12, 13));
    assert_eq!(*projections.as_ref().project_ref().unpinned, 12);
    let old = projections.as_mut().project_replace(Projections {
        pinned: 14,
        unpinned: 15,
        owned: 16,
    });
    assert_eq!((old.unpinned, old.owned), (12, 13));
    assert!(is_unpin!(Projections<u8, u8, PhantomPinned>));
    assert!(!is_unpin!(Projections<PhantomPinned, u8, u8>));

    let mut guard = pin!(Guard {
        pinned: 17u8,
        unpinned: 18u8,
    });
    let this = guard.as_mut().project();
    assert_eq!((*this.pinned, *this.unpinned), (17, 18));
    assert!(is_unpin!(Guard<u8, PhantomPinned>));
    assert!(!is_unpin!(Guard<PhantomPinned, u8>));
}
