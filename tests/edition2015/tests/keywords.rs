//! Words that later editions reserve are plain identifiers in edition 2015:
//! fields, bindings and paths of these names go through every macro.
#[macro_use]
extern crate zarnik;

use std::pin::Pin;

#[zarnik(project_replace)]
struct Reserved<T> {
    #[pin]
    async: T,
    await: u8,
    dyn: u8,
    #[pin]
    try: u8,
}

#[zarnik(project = ReservedProj)]
enum Words {
    Async {
        #[pin]
        async: u8,
        dyn: u8,
    },
    Await(#[pin] u8),
}

#[zarnik(PinnedDrop)]
struct Dropped {
    #[pin]
    dyn: u8,
    await: u8,
}

// The `Unpin` implementation names the type.
#[zarnik(UnsafeUnpin)]
#[allow(non_camel_case_types)]
struct dyn<T> {
    #[pin]
    try: T,
}

unsafe impl<T: Unpin> zarnik::UnsafeUnpin for dyn<T> {}

#[pinned_drop]
impl PinnedDrop for Dropped {
    fn drop(self: Pin<&mut Self>) {
        let async = self.project();
        let dyn = async.dyn;
        *async.await += *dyn;
    }
}

#[test]
fn projects_fields_named_with_reserved_words() {
    let mut value = Reserved {
        async: 1u8,
        await: 2,
        dyn: 3,
        try: 4,
    };
    {
        let this = Pin::new(&mut value).project();
        let async: Pin<&mut u8> = this.async;
        *async.get_mut() += 10;
        *this.await += 10;
        *this.dyn += 10;
        let _: Pin<&mut u8> = this.try;
    }
    assert_eq!(
        (value.async, value.await, value.dyn, value.try),
        (11, 12, 13, 4)
    );

    let mut words = Words::Async { async: 1, dyn: 2 };
    match Pin::new(&mut words).project() {
        ReservedProj::Async { async, dyn } => {
            let _: Pin<&mut u8> = async;
            *dyn += 1;
        }
        ReservedProj::Await(_) => unreachable!(),
    }
    match words {
        Words::Async { dyn, .. } => assert_eq!(dyn, 3),
        Words::Await(_) => unreachable!(),
    }

    let mut other = Words::Await(5);
    match Pin::new(&mut other).project() {
        ReservedProj::Await(await) => assert_eq!(*await, 5),
        ReservedProj::Async { .. } => unreachable!(),
    }

    drop(Dropped { dyn: 1, await: 2 });

    let mut named = dyn { try: 6u8 };
    *Pin::new(&mut named).project().try.get_mut() += 1;
    assert_eq!(named.try, 7);
}
