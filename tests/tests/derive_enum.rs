//! Enum projections: every variant shape maps to the variant of the same name,
//! and only the named projections exist.
#![allow(dead_code)]

use std::marker::PhantomPinned;
use std::pin::{pin, Pin};

use zarnik::zarnik;

fn assert_unpin<T: Unpin>() {}

#[zarnik(project = ShapeProj, project_ref = ShapeRef, project_replace = ShapeOwn)]
enum Shape<T, U> {
    Tuple(#[pin] T, U),
    Named {
        #[pin]
        pinned: T,
        unpinned: U,
    },
    EmptyBraces {},
    EmptyParens(),
    Unit,
}

#[test]
fn every_variant_shape_projects() {
    let mut value = pin!(Shape::<u8, u16>::Tuple(1, 2));
    match value.as_mut().project() {
        ShapeProj::Tuple(pinned, unpinned) => {
            let pinned: Pin<&mut u8> = pinned;
            *pinned.get_mut() += 10;
            *unpinned += 20;
        }
        _ => unreachable!(),
    }
    match value.as_ref().project_ref() {
        ShapeRef::Tuple(pinned, unpinned) => assert_eq!((*pinned, *unpinned), (11, 22)),
        _ => unreachable!(),
    }

    value.set(Shape::Named {
        pinned: 3,
        unpinned: 4,
    });
    match value.as_mut().project() {
        ShapeProj::Named { pinned, unpinned } => {
            let _: Pin<&mut u8> = pinned;
            let _: &mut u16 = unpinned;
        }
        _ => unreachable!(),
    }
    let shapes: [Shape<u8, u16>; 3] = [Shape::EmptyBraces {}, Shape::EmptyParens(), Shape::Unit];
    for shape in shapes {
        let mut shape = pin!(shape);
        let projected = match shape.as_mut().project() {
            ShapeProj::EmptyBraces {} => 0,
            ShapeProj::EmptyParens() => 1,
            ShapeProj::Unit => 2,
            _ => unreachable!(),
        };
        let replaced = match shape.as_mut().project_replace(Shape::Unit) {
            ShapeOwn::EmptyBraces {} => 0,
            ShapeOwn::EmptyParens() => 1,
            ShapeOwn::Unit => 2,
            _ => unreachable!(),
        };
        assert_eq!(projected, replaced);
        assert!(matches!(*shape, Shape::Unit));
    }
}

#[test]
fn project_replace_moves_the_unpinned_fields_of_the_variant() {
    let mut value = pin!(Shape::Named {
        pinned: String::from("p"),
        unpinned: String::from("u")
    });
    match value
        .as_mut()
        .project_replace(Shape::Tuple(String::from("t"), String::from("v")))
    {
        ShapeOwn::Named { pinned, unpinned } => {
            let _: std::marker::PhantomData<String> = pinned;
            assert_eq!(unpinned, "u");
        }
        _ => unreachable!(),
    }
    assert!(matches!(&*value, Shape::Tuple(t, v) if t == "t" && v == "v"));
}

// Only `project` named: the other methods do not exist (ui/derive checks
// that `project_ref` is missing), and no projection type is made for them.
#[zarnik(project = OnlyProj)]
pub enum Only {
    A(#[pin] u8),
    B,
}

#[test]
fn only_the_named_projection() {
    let mut value = pin!(Only::A(1));
    assert!(matches!(value.as_mut().project(), OnlyProj::A(a) if *a == 1));
}

// Nothing named: the enum still gets its `Unpin` impl from the pinned fields.
#[zarnik]
enum Unnamed<T> {
    A(#[pin] T),
    B(PhantomPinned),
}

#[zarnik(project = GenericProj)]
enum Generic<'a, T: ?Sized + 'a, const N: usize>
where
    T: AsRef<str>,
{
    Borrowed(#[pin] &'a T),
    Array { items: [u8; N] },
    Boxed(Box<Self>),
}

#[test]
fn enums_with_generics_and_self() {
    let text = String::from("x");
    let mut value = pin!(Generic::<'_, String, 2>::Boxed(Box::new(
        Generic::Borrowed(&text)
    )));
    match value.as_mut().project() {
        GenericProj::Boxed(inner) => {
            let inner: &mut Box<Generic<'_, String, 2>> = inner;
            **inner = Generic::Array { items: [1, 2] };
        }
        _ => unreachable!(),
    }
    assert!(
        matches!(&*value, Generic::Boxed(b) if matches!(**b, Generic::Array { items: [1, 2] }))
    );
}

#[test]
fn unpin_follows_the_pinned_fields_of_every_variant() {
    assert_unpin::<Unnamed<u8>>();
    assert_unpin::<Shape<u8, PhantomPinned>>();
    assert_unpin::<Only>();
}
