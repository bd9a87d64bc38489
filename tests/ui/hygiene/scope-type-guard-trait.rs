// Types and traits of the surrounding scope named like the trait that keeps a
// hand-written `Drop` out (`«Ident»MustNotImplDrop`), or like its blanket
// impl's parameter (`T`), named by the item's own fields.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it

#[macro_use]
mod support;

use std::marker::{PhantomData, PhantomPinned};
use std::pin::{pin, Pin};

use zarnik::{pinned_drop, zarnik};

/// `Unpin` exactly when `T` is.
struct Wrap<T>(T);

struct PlainMustNotImplDrop<T>(T);

#[zarnik]
struct Plain<T> {
    #[pin]
    pinned: PlainMustNotImplDrop<T>,
    unpinned: PlainMustNotImplDrop<u8>,
}

trait TraitObjectMustNotImplDrop {
    type Out;
}

#[zarnik(!Unpin, project_replace)]
struct TraitObject {
    #[pin]
    pinned: PhantomData<dyn TraitObjectMustNotImplDrop<Out = u8>>,
    unpinned: Box<dyn TraitObjectMustNotImplDrop<Out = u16>>,
}

impl TraitObjectMustNotImplDrop for u8 {
    type Out = u16;
}

type ChoiceMustNotImplDrop<T> = Wrap<T>;

#[zarnik(project = ChoiceProj)]
enum Choice<T> {
    Pinned(#[pin] ChoiceMustNotImplDrop<T>),
    Unpinned(ChoiceMustNotImplDrop<u8>),
}

// No guard trait is made when `PinnedDrop` implements `Drop`.
type DroppingMustNotImplDrop<T> = Wrap<T>;

#[zarnik(PinnedDrop)]
struct Dropping<T> {
    #[pin]
    pinned: DroppingMustNotImplDrop<T>,
}

#[pinned_drop]
impl<T> PinnedDrop for Dropping<T> {
    fn drop(self: Pin<&mut Self>) {
        let _ = self.project().pinned;
    }
}

struct T(u8);

#[zarnik]
struct UsesT {
    #[pin]
    pinned: T,
    unpinned: Wrap<T>,
}

fn main() {
    let mut plain = pin!(Plain {
        pinned: PlainMustNotImplDrop(1u8),
        unpinned: PlainMustNotImplDrop(2),
    });
    let this = plain.as_mut().project();
    assert_eq!((this.pinned.0, this.unpinned.0), (1, 2));
    let this = plain.as_ref().project_ref();
    assert_eq!((this.pinned.0, this.unpinned.0), (1, 2));
    assert!(is_unpin!(Plain<u8>));
    assert!(!is_unpin!(Plain<PhantomPinned>));

    let mut object = pin!(TraitObject {
        pinned: PhantomData,
        unpinned: Box::new(3u8),
    });
    let _: Pin<&mut PhantomData<_>> = object.as_mut().project().pinned;
    let old = object.as_mut().project_replace(TraitObject {
        pinned: PhantomData,
        unpinned: Box::new(4u8),
    });
    let _: Box<dyn TraitObjectMustNotImplDrop<Out = u16>> = old.unpinned;
    assert!(!is_unpin!(TraitObject));

    let mut choice = pin!(Choice::Pinned(Wrap(5u8)));
    assert!(matches!(choice.as_mut().project(), ChoiceProj::Pinned(p) if p.0 == 5));
    let choice = Choice::<u8>::Unpinned(Wrap(6));
    assert!(matches!(choice, Choice::Unpinned(Wrap(6))));
    assert!(is_unpin!(Choice<u8>));
    assert!(!is_unpin!(Choice<PhantomPinned>));

    let mut dropping = pin!(Dropping { pinned: Wrap(7u8) });
    assert_eq!(dropping.as_mut().project().pinned.0, 7);
    assert_eq!(dropping.as_ref().project_ref().pinned.0, 7);
    assert!(is_unpin!(Dropping<u8>));
    assert!(!is_unpin!(Dropping<PhantomPinned>));

    let mut uses_t = pin!(UsesT {
        pinned: T(8),
        unpinned: Wrap(T(9)),
    });
    let this = uses_t.as_mut().project();
    assert_eq!((this.pinned.0, this.unpinned.0 .0), (8, 9));
    assert!(is_unpin!(UsesT));
}
