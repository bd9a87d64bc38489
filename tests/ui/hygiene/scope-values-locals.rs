// Consts, statics and unit structs of the surrounding scope named like the
// locals and parameters of the generated methods and destructors, and named by
// the item (the expansion picks its names apart from every name the item
// uses). Each case is a module of its own, so that its name is in scope of its
// item only.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it

#[macro_use]
mod support;

/// Projects and replaces a value of a `project_replace` struct whose fields are
/// `pinned` and `unpinned: u8`.
macro_rules! check_replace {
    ($make:expr) => {{
        let mut value = std::pin::pin!($make(1));
        let this = value.as_mut().project();
        assert_eq!((*this.pinned, *this.unpinned), (1, 1));
        assert_eq!(*value.as_ref().project_ref().unpinned, 1);
        let old = value.as_mut().project_replace($make(2));
        assert_eq!((old.unpinned, value.unpinned), (1, 2));
    }};
}

mod guard_const {
    use zarnik::zarnik;

    #[allow(non_upper_case_globals)]
    pub const __guard: u8 = 0;

    #[zarnik(project_replace)]
    pub struct Replacing {
        #[pin]
        pinned: u8,
        unpinned: u8,
        pad: [u8; __guard as usize],
    }

    pub fn check() {
        check_replace!(|n| Replacing {
            pinned: n + __guard,
            unpinned: n,
            pad: [],
        });
        assert!(is_unpin!(Replacing));
    }
}

mod result_static {
    use zarnik::zarnik;

    #[allow(non_upper_case_globals)]
    pub static __result: u8 = 0;

    #[zarnik(project_replace)]
    pub struct Replacing {
        #[pin]
        pinned: u8,
        unpinned: u8,
        pad: [u8; {
            let _ = &__result;
            0
        }],
    }

    pub fn check() {
        check_replace!(|n| Replacing {
            pinned: n + __result,
            unpinned: n,
            pad: [],
        });
    }
}

mod self_ptr_unit_struct {
    use zarnik::zarnik;

    #[allow(non_camel_case_types)]
    pub struct __self_ptr;

    #[zarnik(project_replace)]
    pub struct Replacing {
        #[pin]
        pinned: u8,
        unpinned: u8,
        marker: __self_ptr,
    }

    pub fn check() {
        check_replace!(|n| Replacing {
            pinned: n,
            unpinned: n,
            marker: __self_ptr,
        });
    }
}

mod replacement_const {
    use zarnik::zarnik;

    #[allow(non_upper_case_globals)]
    pub const __replacement: u8 = 0;

    #[zarnik(project_replace)]
    pub struct Replacing {
        #[pin]
        pinned: u8,
        unpinned: u8,
        pad: [u8; __replacement as usize],
    }

    pub fn check() {
        check_replace!(|n| Replacing {
            pinned: n,
            unpinned: n + __replacement,
            pad: [],
        });
    }
}

mod pinned_self_unit_struct {
    use std::pin::{pin, Pin};
    use std::sync::atomic::{AtomicU8, Ordering};
    use zarnik::{pinned_drop, zarnik};

    #[allow(non_camel_case_types)]
    pub struct __pinned_self;

    static DROPPED: AtomicU8 = AtomicU8::new(0);

    #[zarnik(PinnedDrop)]
    pub struct Dropping {
        #[pin]
        pinned: u8,
        marker: __pinned_self,
    }

    #[pinned_drop]
    impl PinnedDrop for Dropping {
        fn drop(self: Pin<&mut Self>) {
            DROPPED.store(self.pinned, Ordering::Relaxed);
        }
    }

    pub fn check() {
        {
            let mut value = pin!(Dropping {
                pinned: 3,
                marker: __pinned_self,
            });
            assert_eq!(*value.as_mut().project().pinned, 3);
        }
        assert_eq!(DROPPED.load(Ordering::Relaxed), 3);
    }
}

mod self_const {
    use std::pin::Pin;
    use std::sync::atomic::{AtomicU8, Ordering};
    use zarnik::{pinned_drop, zarnik};

    #[allow(non_upper_case_globals)]
    pub const __self: u8 = 10;

    static DROPPED: AtomicU8 = AtomicU8::new(0);

    #[zarnik(PinnedDrop)]
    pub struct Dropping {
        #[pin]
        pinned: u8,
    }

    #[pinned_drop]
    impl PinnedDrop for Dropping {
        fn drop(self: Pin<&mut Self>) {
            DROPPED.store(self.pinned + __self, Ordering::Relaxed);
        }
    }

    pub fn check() {
        drop(Dropping { pinned: 4 });
        assert_eq!(DROPPED.load(Ordering::Relaxed), 14);
    }
}

mod this_const {
    use std::marker::PhantomPinned;
    use std::pin::pin;
    use zarnik::zarnik;

    #[allow(non_upper_case_globals)]
    pub const this: u8 = 5;

    #[zarnik]
    pub struct Plain<T> {
        #[pin]
        pinned: T,
        unpinned: u8,
        pad: [u8; this as usize],
    }

    pub fn check() {
        let mut value = pin!(Plain {
            pinned: this,
            unpinned: 6,
            pad: [0; 5],
        });
        let projected = value.as_mut().project();
        assert_eq!((*projected.pinned, *projected.unpinned), (5, 6));
        assert!(is_unpin!(Plain<u8>));
        assert!(!is_unpin!(Plain<PhantomPinned>));
    }
}

fn main() {
    guard_const::check();
    result_static::check();
    self_ptr_unit_struct::check();
    replacement_const::check();
    pinned_self_unit_struct::check();
    self_const::check();
    this_const::check();
}
