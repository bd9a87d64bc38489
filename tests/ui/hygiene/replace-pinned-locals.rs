// Pinned fields named like the locals and the parameter of `project_replace`,
// which drops exactly these fields in place.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it

#[macro_use]
mod support;

use std::marker::PhantomPinned;
use std::pin::pin;

use zarnik::zarnik;

// Each name first, so that a guard made for a later field cannot be mistaken
// for it, and last, after the owned projection is built.
#[zarnik(project_replace)]
struct GuardFirst<T> {
    #[pin]
    __guard: T,
    #[pin]
    __result: u8,
    kept: u8,
    #[pin]
    __self_ptr: u8,
    #[pin]
    __replacement: u8,
}

#[zarnik(project_replace)]
struct GuardLast {
    #[pin]
    __replacement: u8,
    #[pin]
    __self_ptr: u8,
    kept: u8,
    #[pin]
    __result: u8,
    #[pin]
    __guard: u8,
}

#[zarnik(!Unpin, project_replace = VariantsOwn)]
enum Variants {
    Guard {
        #[pin]
        __guard: u8,
        #[pin]
        other: u8,
    },
    Result {
        kept: u8,
        #[pin]
        __result: u8,
    },
    Pointers {
        #[pin]
        __self_ptr: u8,
        #[pin]
        __replacement: u8,
    },
}

fn main() {
    let mut first = pin!(GuardFirst {
        __guard: 1u8,
        __result: 2,
        kept: 3,
        __self_ptr: 4,
        __replacement: 5,
    });
    let owned = first.as_mut().project_replace(GuardFirst {
        __guard: 11,
        __result: 12,
        kept: 13,
        __self_ptr: 14,
        __replacement: 15,
    });
    assert_eq!(owned.kept, 3);
    assert_eq!(
        (
            first.__guard,
            first.__result,
            first.kept,
            first.__self_ptr,
            first.__replacement
        ),
        (11, 12, 13, 14, 15)
    );
    assert!(is_unpin!(GuardFirst<u8>));
    assert!(!is_unpin!(GuardFirst<PhantomPinned>));

    let mut last = pin!(GuardLast {
        __replacement: 1,
        __self_ptr: 2,
        kept: 3,
        __result: 4,
        __guard: 5,
    });
    let owned = last.as_mut().project_replace(GuardLast {
        __replacement: 11,
        __self_ptr: 12,
        kept: 13,
        __result: 14,
        __guard: 15,
    });
    assert_eq!(owned.kept, 3);
    assert_eq!((last.__replacement, last.__guard), (11, 15));

    let mut variants = pin!(Variants::Guard {
        __guard: 1,
        other: 2
    });
    let owned = variants.as_mut().project_replace(Variants::Result {
        kept: 3,
        __result: 4,
    });
    assert!(matches!(owned, VariantsOwn::Guard { .. }));
    let owned = variants.as_mut().project_replace(Variants::Pointers {
        __self_ptr: 5,
        __replacement: 6,
    });
    assert!(matches!(owned, VariantsOwn::Result { kept: 3, .. }));
    assert!(matches!(
        *variants,
        Variants::Pointers {
            __self_ptr: 5,
            __replacement: 6
        }
    ));
    assert!(!is_unpin!(Variants));
}
