//! The trait through which a type under `#[zarnik(UnsafeUnpin)]` chooses when it is `Unpin`.

/// A promise, for a type under `#[zarnik(UnsafeUnpin)]`, about when the type may be `Unpin`.
///
/// By default `#[zarnik]` makes a type `Unpin` exactly when every `#[pin]` field type is
/// `Unpin`. With the argument `UnsafeUnpin` it generates instead
/// `impl Unpin for Type where Type: UnsafeUnpin`, and you write the `unsafe impl` of this trait
/// that decides. Without such an impl the type is never `Unpin`.
///
/// # Safety
///
/// Once a type is `Unpin`, safe code can move it, and with it every field, out of a `Pin`. An
/// `unsafe impl UnsafeUnpin` therefore promises that wherever it applies, moving the
/// structurally pinned fields (those marked `#[pin]`) is sound: in practice, that its bounds
/// imply that every `#[pin]` field type is `Unpin`, or that nothing ever relies on those fields
/// staying pinned. Bounds on the type parameters that do not appear in a `#[pin]` field need
/// not be required.
///
/// The trait has no items: an empty `unsafe impl` is complete. Implementing it for a type that
/// does not use `#[zarnik(UnsafeUnpin)]` has no effect; for a type under plain `#[zarnik]` or
/// `#[zarnik(!Unpin)]` the generated code implements it already, so your impl conflicts.
///
/// This is not the compiler's unstable `core::marker::UnsafeUnpin`, which a compiler error may
/// call a similarly named trait: `#[zarnik]` reads only this one.
///
/// # Examples
///
/// ```rust
/// use zarnik::{zarnik, UnsafeUnpin};
///
/// #[zarnik(UnsafeUnpin)]
/// struct Slot<T, U> {
///     #[pin]
///     pinned: T,
///     other: U,
/// }
///
/// // SAFETY: `T: Unpin` makes the only pinned field `Unpin`; `U` is never pinned.
/// unsafe impl<T: Unpin, U> UnsafeUnpin for Slot<T, U> {}
///
/// fn assert_unpin<X: Unpin>() {}
/// assert_unpin::<Slot<u8, std::marker::PhantomPinned>>();
/// ```
#[cfg_attr(
    zarnik_diagnostic_namespace,
    diagnostic::on_unimplemented(
        message = "`{Self}` has no `unsafe impl UnsafeUnpin` that applies",
        label = "`{Self}` is not `UnsafeUnpin`",
        note = "a type under `#[zarnik(UnsafeUnpin)]` is `Unpin` only where your `unsafe impl UnsafeUnpin for {Self}` applies",
        note = "write one (see its `# Safety`), or remove the `UnsafeUnpin` argument to make the type `Unpin` exactly when its `#[pin]` fields are"
    )
)]
pub unsafe trait UnsafeUnpin {}
