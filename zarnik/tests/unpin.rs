//! Which types the runtime markers make `Unpin` and `UnsafeUnpin`, alone and in the shapes of
//! the three generated `Unpin` implementations (written out here by hand).

// The types below are never built: only their trait implementations are examined.
#![allow(dead_code)]

use std::marker::PhantomData;
use std::marker::PhantomPinned;

use zarnik::__private::{PinnedFieldsOf, Wrapper};
use zarnik::UnsafeUnpin;

/// Whether the concrete type `$ty` implements `$tr`. The inherent constant exists only where
/// the bound holds; elsewhere lookup falls back to the trait's constant.
macro_rules! implements {
    ($ty:ty: $tr:path) => {{
        trait Fallback {
            const IMPLEMENTS: bool = false;
        }
        struct Probe<T: ?Sized>(PhantomData<T>);
        impl<T: ?Sized> Fallback for Probe<T> {}
        impl<T: ?Sized + $tr> Probe<T> {
            const IMPLEMENTS: bool = true;
        }
        <Probe<$ty>>::IMPLEMENTS
    }};
}

/// One row: the type, then whether it should be `Unpin` and whether `UnsafeUnpin`.
macro_rules! case {
    ($ty:ty, unpin: $unpin:expr, unsafe_unpin: $unsafe_unpin:expr) => {
        (
            stringify!($ty),
            [implements!($ty: Unpin), implements!($ty: UnsafeUnpin)],
            [$unpin, $unsafe_unpin],
        )
    };
}

fn check(cases: &[(&str, [bool; 2], [bool; 2])]) {
    let wrong: Vec<String> = cases
        .iter()
        .filter(|(_, actual, expected)| actual != expected)
        .map(|(ty, actual, expected)| {
            format!("{ty}: [Unpin, UnsafeUnpin] is {actual:?}, expected {expected:?}")
        })
        .collect();
    assert!(wrong.is_empty(), "\n{}", wrong.join("\n"));
}

/// `UnsafeUnpin` but not `Unpin`: separates the two traits.
struct Promised(PhantomPinned);
// SAFETY: never built; only its trait implementations matter.
unsafe impl UnsafeUnpin for Promised {}

/// Both `Unpin` and `UnsafeUnpin`.
struct Both;
// SAFETY: no pinned fields.
unsafe impl UnsafeUnpin for Both {}

#[test]
fn markers_follow_their_argument() {
    type Wrap<T> = Wrapper<'static, T>;
    check(&[
        // The probe itself, on the four subjects below.
        case!(u8, unpin: true, unsafe_unpin: false),
        case!(PhantomPinned, unpin: false, unsafe_unpin: false),
        case!(Promised, unpin: false, unsafe_unpin: true),
        case!(Both, unpin: true, unsafe_unpin: true),
        // Wrapper and PinnedFieldsOf: exactly their argument's two traits.
        case!(Wrap<u8>, unpin: true, unsafe_unpin: false),
        case!(Wrap<PhantomPinned>, unpin: false, unsafe_unpin: false),
        case!(Wrap<Promised>, unpin: false, unsafe_unpin: true),
        case!(Wrap<Both>, unpin: true, unsafe_unpin: true),
        case!(Wrap<[PhantomPinned]>, unpin: false, unsafe_unpin: false),
        // The default mode's subject: the tuple of the pinned field types.
        case!(Wrap<()>, unpin: true, unsafe_unpin: false),
        case!(Wrap<(u8, PhantomPinned)>, unpin: false, unsafe_unpin: false),
        case!(Wrap<(u8, [u8])>, unpin: true, unsafe_unpin: false),
        case!(PinnedFieldsOf<u8>, unpin: true, unsafe_unpin: false),
        case!(PinnedFieldsOf<PhantomPinned>, unpin: false, unsafe_unpin: false),
        case!(PinnedFieldsOf<Promised>, unpin: false, unsafe_unpin: true),
        case!(PinnedFieldsOf<Both>, unpin: true, unsafe_unpin: true),
        case!(PinnedFieldsOf<str>, unpin: true, unsafe_unpin: false),
        case!(PinnedFieldsOf<Wrap<Promised>>, unpin: false, unsafe_unpin: true),
        case!(PinnedFieldsOf<Wrap<PhantomPinned>>, unpin: false, unsafe_unpin: false),
    ]);
}

/// The default mode: the annotated type is `Unpin` exactly when the tuple of its pinned field
/// types is.
mod default_mode {
    use super::*;

    pub struct Foo<'a, T, U> {
        pub pinned: T,
        pub unpinned: U,
        pub borrowed: &'a (),
    }

    impl<'pin, 'a, T, U> Unpin for Foo<'a, T, U> where Wrapper<'pin, (T,)>: Unpin {}
    // SAFETY: the same condition as the `Unpin` implementation.
    unsafe impl<'pin, 'a, T, U> UnsafeUnpin for Foo<'a, T, U> where Wrapper<'pin, (T,)>: Unpin {}

    /// No pinned field at all: always `Unpin`, even holding a `PhantomPinned`.
    pub struct Plain(pub PhantomPinned);

    impl<'pin> Unpin for Plain where Wrapper<'pin, ()>: Unpin {}
}

/// The `UnsafeUnpin` mode: `Unpin` exactly where the user's `unsafe impl` applies.
mod unsafe_mode {
    use super::*;

    pub struct Slot<T: ?Sized>(pub u8, pub T);
    impl<'pin, T: ?Sized> Unpin for Slot<T> where PinnedFieldsOf<Wrapper<'pin, Self>>: UnsafeUnpin {}
    // SAFETY: the user's promise, written as a user would: the pinned field `T` is `Unpin`.
    unsafe impl<T: ?Sized + Unpin> UnsafeUnpin for Slot<T> {}

    /// No `unsafe impl` from the user: never `Unpin`, and the impl still compiles.
    pub struct Unpromised(pub u8);
    impl<'pin> Unpin for Unpromised where PinnedFieldsOf<Wrapper<'pin, Self>>: UnsafeUnpin {}
}

/// The `!Unpin` mode: a predicate that can never hold, yet compiles for a non-generic type.
mod negative_mode {
    use super::*;

    pub struct Neg(pub u8);
    impl<'pin> Unpin for Neg where PinnedFieldsOf<Wrapper<'pin, PhantomPinned>>: Unpin {}
    // SAFETY: never holds.
    unsafe impl<'pin> UnsafeUnpin for Neg where PinnedFieldsOf<Wrapper<'pin, PhantomPinned>>: Unpin {}
}

#[test]
fn generated_unpin_shapes_decide_as_intended() {
    use default_mode::{Foo, Plain};
    use negative_mode::Neg;
    use unsafe_mode::{Slot, Unpromised};
    check(&[
        case!(Foo<'static, u8, PhantomPinned>, unpin: true, unsafe_unpin: true),
        case!(Foo<'static, PhantomPinned, u8>, unpin: false, unsafe_unpin: false),
        case!(Plain, unpin: true, unsafe_unpin: false),
        case!(Slot<u8>, unpin: true, unsafe_unpin: true),
        case!(Slot<PhantomPinned>, unpin: false, unsafe_unpin: false),
        case!(Slot<[u8]>, unpin: true, unsafe_unpin: true),
        case!(Unpromised, unpin: false, unsafe_unpin: false),
        case!(Neg, unpin: false, unsafe_unpin: false),
    ]);
}
