// Fields and variants named like the locals, parameters and hidden items of the
// expansion, in every mode that makes them.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it

#[macro_use]
mod support;

use std::marker::PhantomPinned;
use std::pin::{pin, Pin};
use std::sync::atomic::{AtomicU16, Ordering};

use zarnik::{pinned_drop, zarnik};

#[zarnik(project_replace)]
struct Locals<T> {
    #[pin]
    __self_ptr: T,
    __replacement: u8,
    __guard: u8,
    __result: u8,
    #[pin]
    __pinned_self: u8,
    __self: u8,
    #[pin]
    this: u8,
    _zarnik: u8,
    __zarnik_use_generics: u8,
    #[pin]
    __field0: u8,
    __drop_inner: u8,
    __assert_not_repr_packed: u8,
    __assert_sized: u8,
}

fn locals<T>(first: T, base: u8) -> Locals<T> {
    Locals {
        __self_ptr: first,
        __replacement: base + 1,
        __guard: base + 2,
        __result: base + 3,
        __pinned_self: base + 4,
        __self: base + 5,
        this: base + 6,
        _zarnik: base + 7,
        __zarnik_use_generics: base + 8,
        __field0: base + 9,
        __drop_inner: base + 10,
        __assert_not_repr_packed: base + 11,
        __assert_sized: base + 12,
    }
}

#[zarnik(PinnedDrop)]
struct DropLocals {
    #[pin]
    __pinned_self: u8,
    __self: u8,
    __drop_inner: u8,
    seen: &'static AtomicU16,
}

#[pinned_drop]
impl PinnedDrop for DropLocals {
    fn drop(self: Pin<&mut Self>) {
        let sum = u16::from(self.__pinned_self) * 100
            + u16::from(self.__self) * 10
            + u16::from(self.__drop_inner);
        self.seen.store(sum, Ordering::Relaxed);
    }
}

// Variants live in their enum's own namespace, apart from every name that the
// expansion makes: they stay there.
#[allow(non_camel_case_types, clippy::enum_variant_names)]
#[zarnik(project = KindsProj, project_ref = KindsRef, project_replace = KindsOwn)]
enum Kinds {
    __Kinds {
        #[pin]
        __guard: u8,
        __result: u8,
    },
    _zarnik(#[pin] u8, u8),
    KindsMustNotImplDrop,
    __assert_not_repr_packed {
        __self_ptr: u8,
        #[pin]
        __replacement: u8,
    },
}

fn main() {
    let mut value = pin!(locals(0u16, 0));
    {
        let this = value.as_mut().project();
        let pinned: Pin<&mut u16> = this.__self_ptr;
        assert_eq!(*pinned, 0);
        let got = [
            *this.__replacement,
            *this.__guard,
            *this.__result,
            *this.__pinned_self,
            *this.__self,
            *this.this,
            *this._zarnik,
            *this.__zarnik_use_generics,
            *this.__field0,
            *this.__drop_inner,
            *this.__assert_not_repr_packed,
            *this.__assert_sized,
        ];
        assert_eq!(got, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]);
        *this.__result += 100;
    }
    let this = value.as_ref().project_ref();
    assert_eq!((*this.__result, *this.this), (103, 6));
    let owned = value.as_mut().project_replace(locals(1, 20));
    let got = [
        owned.__replacement,
        owned.__guard,
        owned.__result,
        owned.__self,
        owned._zarnik,
        owned.__zarnik_use_generics,
        owned.__drop_inner,
        owned.__assert_not_repr_packed,
        owned.__assert_sized,
    ];
    assert_eq!(got, [1, 2, 103, 5, 7, 8, 10, 11, 12]);
    assert_eq!((value.__self_ptr, value.__result), (1, 23));
    assert!(is_unpin!(Locals<u8>));
    assert!(!is_unpin!(Locals<PhantomPinned>));

    static SEEN: AtomicU16 = AtomicU16::new(0);
    drop(DropLocals {
        __pinned_self: 1,
        __self: 2,
        __drop_inner: 3,
        seen: &SEEN,
    });
    assert_eq!(SEEN.load(Ordering::Relaxed), 123);
    assert!(is_unpin!(DropLocals));

    let mut kinds = pin!(Kinds::__Kinds {
        __guard: 1,
        __result: 2
    });
    match kinds.as_mut().project() {
        KindsProj::__Kinds { __guard, __result } => assert_eq!((*__guard, *__result), (1, 2)),
        _ => unreachable!(),
    }
    let owned = kinds.as_mut().project_replace(Kinds::_zarnik(3, 4));
    assert!(matches!(owned, KindsOwn::__Kinds { __result: 2, .. }));
    assert!(matches!(
        kinds.as_ref().project_ref(),
        KindsRef::_zarnik(_, 4)
    ));
    let owned = kinds
        .as_mut()
        .project_replace(Kinds::__assert_not_repr_packed {
            __self_ptr: 5,
            __replacement: 6,
        });
    assert!(matches!(owned, KindsOwn::_zarnik(_, 4)));
    let owned = kinds.as_mut().project_replace(Kinds::KindsMustNotImplDrop);
    assert!(matches!(
        owned,
        KindsOwn::__assert_not_repr_packed { __self_ptr: 5, .. }
    ));
    assert!(matches!(
        kinds.as_mut().project(),
        KindsProj::KindsMustNotImplDrop
    ));
    assert!(is_unpin!(Kinds));
}
