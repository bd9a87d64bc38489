// Items named like the alias of the runtime crate (`_zarnik`), like the
// parameter of the guard trait's blanket impl (`T`), and like the runtime's
// types that the expansion names (`Pin`), with `Self` in their fields.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it

#[macro_use]
mod support;

mod runtime_alias_struct {
    use std::pin::pin;
    use zarnik::zarnik;

    #[allow(non_camel_case_types)]
    #[zarnik]
    pub struct _zarnik {
        #[pin]
        pinned: u8,
        unpinned: Option<Box<Self>>,
    }

    pub fn check() {
        let mut value = pin!(_zarnik {
            pinned: 1,
            unpinned: Some(Box::new(_zarnik {
                pinned: 2,
                unpinned: None,
            })),
        });
        let this = value.as_mut().project();
        assert_eq!(*this.pinned, 1);
        assert_eq!(this.unpinned.as_ref().map(|inner| inner.pinned), Some(2));
        assert!(is_unpin!(_zarnik));
    }
}

mod runtime_alias_enum {
    use std::pin::{pin, Pin};
    use std::sync::atomic::{AtomicU8, Ordering};
    use zarnik::{pinned_drop, zarnik};

    static DROPPED: AtomicU8 = AtomicU8::new(0);

    #[allow(non_camel_case_types)]
    #[zarnik(PinnedDrop, project = Proj, project_ref = ProjRef)]
    pub enum _zarnik {
        Pinned(#[pin] u8),
        Unpinned { unpinned: Box<Option<Self>> },
    }

    #[pinned_drop]
    impl PinnedDrop for _zarnik {
        fn drop(self: Pin<&mut Self>) {
            if let ProjRef::Pinned(p) = self.as_ref().project_ref() {
                DROPPED.fetch_add(*p, Ordering::Relaxed);
            }
        }
    }

    pub fn check() {
        {
            let mut value = pin!(_zarnik::Unpinned {
                unpinned: Box::new(Some(_zarnik::Pinned(3))),
            });
            assert!(matches!(value.as_mut().project(), Proj::Unpinned { .. }));
        }
        assert_eq!(DROPPED.load(Ordering::Relaxed), 3);
        assert!(is_unpin!(_zarnik));
    }
}

mod blanket_parameter {
    use std::marker::PhantomPinned;
    use std::pin::pin;
    use zarnik::zarnik;

    #[zarnik(project_replace)]
    pub struct T<U> {
        #[pin]
        pinned: U,
        unpinned: Option<Box<Self>>,
    }

    pub fn check() {
        let mut value = pin!(T {
            pinned: 4u8,
            unpinned: None,
        });
        assert_eq!(*value.as_mut().project().pinned, 4);
        let old = value.as_mut().project_replace(T {
            pinned: 5,
            unpinned: None,
        });
        assert!(old.unpinned.is_none());
        assert!(is_unpin!(T<u8>));
        assert!(!is_unpin!(T<PhantomPinned>));
    }
}

mod runtime_type {
    use zarnik::zarnik;

    #[zarnik(project_replace)]
    pub struct Pin<U> {
        #[pin]
        pinned: U,
        unpinned: u8,
    }

    pub fn check() {
        let mut value = std::pin::pin!(Pin {
            pinned: 6u8,
            unpinned: 7,
        });
        let this = value.as_mut().project();
        assert_eq!((*this.pinned, *this.unpinned), (6, 7));
        let old = value.as_mut().project_replace(Pin {
            pinned: 8,
            unpinned: 9,
        });
        assert_eq!((old.unpinned, value.pinned), (7, 8));
        assert!(is_unpin!(Pin<u8>));
    }
}

fn main() {
    runtime_alias_struct::check();
    runtime_alias_enum::check();
    blanket_parameter::check();
    runtime_type::check();
}
