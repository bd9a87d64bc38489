//! Struct projections reach the right fields, through every kind of generics,
//! names and visibilities that can go wrong.
#![allow(dead_code)]
// The items spell out what can go wrong, not what clippy would like best.
#![allow(clippy::multiple_bound_locations, clippy::needless_pub_self)]

use std::cell::Cell;
use std::fmt::Debug;
use std::marker::PhantomPinned;
use std::pin::{pin, Pin};

use zarnik::zarnik;

fn assert_unpin<T: Unpin + ?Sized>() {}

#[zarnik]
struct Named<T, U> {
    #[pin]
    pinned: T,
    unpinned: U,
}

#[test]
fn named_fields_project_to_pinned_and_plain_references() {
    let mut value = pin!(Named {
        pinned: 1u8,
        unpinned: String::from("a")
    });
    {
        let this = value.as_mut().project();
        let pinned: Pin<&mut u8> = this.pinned;
        *pinned.get_mut() += 1;
        let unpinned: &mut String = this.unpinned;
        unpinned.push('b');
    }
    let this = value.as_ref().project_ref();
    let pinned: Pin<&u8> = this.pinned;
    let unpinned: &String = this.unpinned;
    assert_eq!((*pinned, unpinned.as_str()), (2, "ab"));
}

#[zarnik]
struct Tuple<T>(#[pin] T, u8, #[pin] PhantomPinned);

#[test]
fn tuple_fields_project_by_position() {
    let mut value = pin!(Tuple(10u16, 20, PhantomPinned));
    let this = value.as_mut().project();
    let first: Pin<&mut u16> = this.0;
    let second: &mut u8 = this.1;
    let _third: Pin<&mut PhantomPinned> = this.2;
    *second += 1;
    *first.get_mut() += 1;
    let this = value.as_ref().project_ref();
    assert_eq!((*this.0, *this.1), (11, 21));
}

// Bounds, defaults, const parameters, where clauses and lifetimes in every
// position the generated code repeats them.
#[zarnik(project = GenProj, project_ref = GenProjRef, project_replace = GenOwn)]
struct Generic<'a, 'b: 'a, T: Debug + ?Sized, U = u8, const N: usize = 2>
where
    T: 'a,
    U: Copy + Default,
{
    #[pin]
    value: &'a T,
    other: &'b [U; N],
    count: usize,
}

#[test]
fn generics_with_bounds_defaults_and_consts() {
    let array = [7u8, 8];
    let text: &str = "text";
    let mut value = pin!(Generic::<'_, '_, str> {
        value: text,
        other: &array,
        count: 1
    });
    let GenProj {
        value: v,
        other,
        count,
    } = value.as_mut().project();
    let v: Pin<&mut &str> = v;
    assert_eq!((*v, other[1]), ("text", 8));
    *count += 1;
    let GenProjRef { count, .. } = value.as_ref().project_ref();
    assert_eq!(*count, 2);
    let GenOwn {
        value: marker,
        other,
        count,
    } = value.as_mut().project_replace(Generic {
        value: "x",
        other: &array,
        count: 9,
    });
    let _: std::marker::PhantomData<&str> = marker;
    assert_eq!((other[0], count), (7, 2));
    assert_eq!(value.count, 9);
}

// `Self` in field types and in bounds means the item's own type.
#[zarnik]
struct List<T>
where
    Self: Sized,
    Option<Box<Self>>: Debug,
{
    #[pin]
    next: Option<Box<Self>>,
    value: T,
}

impl<T: Debug> Debug for List<T> {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        write!(f, "{:?}", self.value)
    }
}

#[test]
fn self_in_fields_and_bounds() {
    let mut list = pin!(List {
        next: Some(Box::new(List {
            next: None,
            value: 2
        })),
        value: 1
    });
    let this = list.as_mut().project();
    let next: Pin<&mut Option<Box<List<i32>>>> = this.next;
    assert_eq!(next.as_ref().get_ref().as_ref().map(|n| n.value), Some(2));
    *this.value = 3;
    assert_eq!(list.value, 3);
}

// A user lifetime named `'pin`, one that starts with it, and one declared only
// in a `for<>` binder: the projection lifetime must avoid them all.
#[zarnik]
struct Lifetimes<'pin, 'pin_x, F>
where
    for<'pin__> F: Fn(&'pin__ u8) -> u8,
{
    #[pin]
    a: &'pin u8,
    b: &'pin_x mut u8,
    f: F,
}

#[test]
fn user_lifetimes_named_like_the_projection_lifetime() {
    let a = 1;
    let mut b = 2;
    let mut value = pin!(Lifetimes {
        a: &a,
        b: &mut b,
        f: |x: &u8| *x + 1
    });
    let this = value.as_mut().project();
    **this.b = (this.f)(*this.a);
    assert_eq!(b, a + 1);
}

// A raw identifier as the item's name: the generated names drop the `r#`.
#[zarnik(project_replace)]
struct r#Loop {
    #[pin]
    r#type: u8,
    r#fn: u8,
}

#[test]
fn raw_identifiers() {
    let mut value = pin!(r#Loop { r#type: 1, r#fn: 2 });
    let this = value.as_mut().project();
    assert_eq!((*this.r#type, *this.r#fn), (1, 2));
    let _ = value
        .as_mut()
        .project_replace(r#Loop { r#type: 3, r#fn: 4 });
    assert_eq!(value.r#type, 3);
}

// Every visibility; the projections of a `pub` type are `pub(crate)`.
pub mod visibility {
    use zarnik::zarnik;

    #[zarnik(project = PubProj)]
    pub struct Pub {
        #[pin]
        pub a: u8,
        pub(crate) b: u8,
        c: u8,
    }

    #[zarnik]
    pub(crate) struct Crate(#[pin] pub(crate) u8);

    pub mod inner {
        use zarnik::zarnik;

        #[zarnik]
        pub(super) struct Super {
            #[pin]
            pub(super) a: u8,
        }

        #[zarnik]
        pub(in crate::visibility) struct InPath(#[pin] pub(in crate::visibility) u8);

        #[zarnik]
        pub(self) struct Private(#[pin] u8);

        pub(super) fn new_super() -> Super {
            Super { a: 1 }
        }
        pub(in crate::visibility) fn new_in_path() -> InPath {
            InPath(2)
        }
    }

    pub fn new_pub() -> Pub {
        Pub { a: 1, b: 2, c: 3 }
    }

    pub fn check() -> u8 {
        let mut s = core::pin::pin!(inner::new_super());
        let mut p = core::pin::pin!(inner::new_in_path());
        *s.as_mut().project().a + *p.as_mut().project().0
    }
}

#[test]
fn visibilities() {
    let mut value = pin!(visibility::new_pub());
    let visibility::PubProj { a, b, .. } = value.as_mut().project();
    assert_eq!((*a, *b), (1, 2));
    let mut value = pin!(visibility::Crate(5));
    assert_eq!(*value.as_mut().project().0, 5);
    assert_eq!(visibility::check(), 3);
}

// Two annotated items of the same name in different modules do not clash.
mod first {
    #[zarnik::zarnik]
    pub struct Same {
        #[pin]
        pub a: u8,
    }
}
mod second {
    #[zarnik::zarnik]
    pub struct Same(#[pin] pub u16);
}

#[test]
fn same_names_in_different_modules() {
    let mut a = pin!(first::Same { a: 1 });
    let mut b = pin!(second::Same(2));
    assert_eq!(
        u16::from(*a.as_mut().project().a) + *b.as_mut().project().0,
        3
    );
}

// `Unpin` follows the pinned fields only.
#[zarnik]
struct PinnedNotUnpin<T> {
    #[pin]
    pinned: T,
    unpinned: PhantomPinned,
}

#[zarnik]
struct UnsizedTail<T: ?Sized> {
    len: usize,
    #[pin]
    tail: T,
}

#[test]
fn unpin_follows_the_pinned_fields() {
    assert_unpin::<PinnedNotUnpin<u8>>();
    assert_unpin::<Named<u8, PhantomPinned>>();
    assert_unpin::<UnsizedTail<[u8]>>();
    let boxed: Box<UnsizedTail<[u8]>> = Box::new(UnsizedTail {
        len: 2,
        tail: [1u8, 2],
    });
    let mut pinned = Box::into_pin(boxed);
    let this = pinned.as_mut().project();
    assert_eq!((*this.len, this.tail.len()), (2, 2));
}

// The projection methods work through a shared cell too (`project_ref` on a
// value that is only ever shared).
#[zarnik]
struct Counter {
    #[pin]
    hits: Cell<u32>,
}

#[test]
fn project_ref_on_shared_values() {
    let counter = pin!(Counter { hits: Cell::new(0) });
    let shared = counter.as_ref();
    shared.project_ref().hits.set(1);
    assert_eq!(shared.project_ref().hits.get(), 1);
}
