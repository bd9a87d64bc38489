//! Every mode expands and works in a module without the implicit prelude:
//! the generated code names nothing that only the prelude would find.
#![deny(warnings)]

mod bare {
    #![no_implicit_prelude]

    use ::core::marker::PhantomPinned;
    use ::core::pin::Pin;

    use ::zarnik::{pinned_drop, zarnik, UnsafeUnpin};

    #[zarnik(project_replace)]
    pub struct Struct<T> {
        #[pin]
        pub pinned: T,
        pub unpinned: u8,
    }

    #[zarnik(project = EnumProj, project_ref = EnumProjRef, project_replace = EnumOwn)]
    pub enum Enum<T> {
        Pinned(#[pin] T),
        Empty,
    }

    #[zarnik(PinnedDrop, !Unpin)]
    pub struct Dropped {
        #[pin]
        pub pinned: PhantomPinned,
        pub drops: ::std::rc::Rc<::core::cell::Cell<u8>>,
    }

    #[pinned_drop]
    impl PinnedDrop for Dropped {
        fn drop(self: Pin<&mut Self>) {
            let this = self.project();
            this.drops.set(this.drops.get() + 1);
        }
    }

    #[zarnik(UnsafeUnpin)]
    pub struct Manual<T> {
        #[pin]
        pub pinned: T,
    }

    // SAFETY: `Manual<T>` moves no `T` out of a pinned reference.
    unsafe impl<T: ::core::marker::Unpin> UnsafeUnpin for Manual<T> {}
}

#[test]
fn every_mode_works() {
    use std::cell::Cell;
    use std::pin::{pin, Pin};
    use std::rc::Rc;

    let mut s = bare::Struct {
        pinned: 1_u8,
        unpinned: 2,
    };
    let mut s = Pin::new(&mut s);
    *s.as_mut().project().unpinned += 1;
    let old = s.as_mut().project_replace(bare::Struct {
        pinned: 4,
        unpinned: 5,
    });
    assert_eq!(old.unpinned, 3);
    assert_eq!(*s.as_ref().project_ref().pinned, 4);

    let mut e = bare::Enum::Pinned(6_u8);
    match Pin::new(&mut e).project() {
        bare::EnumProj::Pinned(p) => assert_eq!(*p, 6),
        bare::EnumProj::Empty => unreachable!(),
    }
    let old = Pin::new(&mut e).project_replace(bare::Enum::Empty);
    assert!(matches!(old, bare::EnumOwn::Pinned(_)));
    assert!(matches!(
        Pin::new(&e).project_ref(),
        bare::EnumProjRef::Empty
    ));

    let drops = Rc::new(Cell::new(0));
    {
        let _d = pin!(bare::Dropped {
            pinned: std::marker::PhantomPinned,
            drops: Rc::clone(&drops),
        });
    }
    assert_eq!(drops.get(), 1);

    let m = bare::Manual { pinned: 7_u8 };
    let m = Pin::new(&m);
    assert_eq!(*m.project_ref().pinned, 7);
}
