//! Marker types that steer the trait solver in the generated `Unpin` implementations.
//!
//! None of them is ever built: they only appear in where-clause predicates, so that whether the
//! annotated type is `Unpin` follows from whether its pinned fields (or the user's `UnsafeUnpin`
//! implementation) allow it.

use core::marker::PhantomData;

use crate::UnsafeUnpin;

/// `UnsafeUnpin` exactly when `T` is, and `Unpin` exactly when `T` is.
///
/// The default mode writes `Wrapper<'pin, (A, B,)>: Unpin` in a where clause, with the types of
/// the pinned fields in the tuple; the `UnsafeUnpin` and `!Unpin` modes write
/// `PinnedFieldsOf<Wrapper<'pin, X>>`. The lifetime makes the predicate mention an impl
/// parameter, so the compiler checks it per use instead of rejecting a predicate such as
/// `Wrapper<PhantomPinned>: Unpin` as trivially false.
pub struct Wrapper<'a, T: ?Sized>(PhantomData<&'a ()>, PhantomData<T>);

impl<T: ?Sized + Unpin> Unpin for Wrapper<'_, T> {}

// SAFETY: the wrapper is never built, and it is `UnsafeUnpin` only where `T` is: it claims
// nothing that `T`'s own implementation has not promised.
unsafe impl<T: ?Sized + UnsafeUnpin> UnsafeUnpin for Wrapper<'_, T> {}

/// `Unpin` exactly when `T` is, and `UnsafeUnpin` exactly when `T` is.
///
/// The subject of the where-clause predicates of the `UnsafeUnpin` and `!Unpin` modes, around a
/// `Wrapper` as above.
pub struct PinnedFieldsOf<T: ?Sized>(PhantomData<T>);

impl<T: ?Sized + Unpin> Unpin for PinnedFieldsOf<T> {}

// SAFETY: as for `Wrapper`: never built, and `UnsafeUnpin` only where `T` is.
unsafe impl<T: ?Sized + UnsafeUnpin> UnsafeUnpin for PinnedFieldsOf<T> {}
