//! The pinned destructor that the generated `Drop` implementation calls.

use core::pin::Pin;

/// The destructor of a type under `#[zarnik(PinnedDrop)]`, which receives the value pinned.
///
/// `#[pinned_drop]` turns the user's `impl PinnedDrop for Type { fn drop(self: Pin<&mut Self>) }`
/// into an implementation of this trait, with the body where the user wrote it, and the `Drop`
/// implementation generated for the type calls `PinnedDrop::drop` once. Only a type whose
/// `#[zarnik]` attribute has the `PinnedDrop` argument gets that `Drop` implementation, and the
/// [`PinnedDropArgument`] this trait requires: for any other type, a `#[pinned_drop]` block
/// would never run, and it does not compile.
#[cfg_attr(
    zarnik_diagnostic_namespace,
    diagnostic::on_unimplemented(
        message = "`{Self}` has the `PinnedDrop` argument but no `#[pinned_drop]` impl",
        label = "the generated `Drop` impl calls `PinnedDrop::drop`",
        note = "write the destructor: `#[pinned_drop] impl PinnedDrop for {Self} {{ fn drop(self: Pin<&mut Self>) {{ .. }} }}`",
        note = "or remove the `PinnedDrop` argument if the type needs no destructor"
    )
)]
pub trait PinnedDrop: PinnedDropArgument {
    /// Runs the destructor of the pinned value. Implementing it is safe, calling it is not:
    /// only unsafe code can make the token. The empty default serves the impl that
    /// `#[pinned_drop]` leaves in place of a block it rejects, so that only its own error shows.
    fn drop(self: Pin<&mut Self>, _: PinnedDropToken) {}
}

/// Held by each type under `#[zarnik(PinnedDrop)]`: by every type that implements `Drop`, and of
/// the types under `#[zarnik]` only those with the argument may (the others get a conflict for
/// a `Drop` of their own), through the `Drop` implementation generated for them, which calls
/// their [`PinnedDrop`] implementation.
#[cfg_attr(
    zarnik_diagnostic_namespace,
    diagnostic::on_unimplemented(
        message = "`{Self}` has no `PinnedDrop` argument in its `#[zarnik]` attribute",
        label = "a `#[pinned_drop]` impl needs the argument",
        note = "add it: `#[zarnik(PinnedDrop)]`"
    )
)]
pub trait PinnedDropArgument {}

// Not recommended: else the compiler reports the missing `Drop` that this impl requires, not the
// missing argument that the trait's message names.
#[cfg_attr(zarnik_do_not_recommend, diagnostic::do_not_recommend)]
#[allow(drop_bounds)]
impl<T: ?Sized + Drop> PinnedDropArgument for T {}

/// The proof that the caller of [`PinnedDrop::drop`] is the value's own `Drop`
/// implementation, so that safe code cannot run a destructor a second time.
pub struct PinnedDropToken(());

impl PinnedDropToken {
    /// Makes the token.
    ///
    /// # Safety
    ///
    /// Only the generated `Drop` implementation makes one, once, for the value it drops.
    #[inline]
    pub unsafe fn new() -> Self {
        PinnedDropToken(())
    }
}
