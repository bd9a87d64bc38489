//! The pinned destructor that the generated `Drop` implementation calls.

use core::pin::Pin;

/// The destructor of a type under `#[zarnik(PinnedDrop)]`, which receives the value pinned.
///
/// `#[pinned_drop]` turns the user's `impl PinnedDrop for Type { fn drop(self: Pin<&mut Self>) }`
/// into an implementation of this trait, with the body where the user wrote it, and the `Drop`
/// implementation generated for the type calls `PinnedDrop::drop` once. Without the `PinnedDrop`
/// argument the generated code implements it with the empty default, so that a
/// `#[pinned_drop]` block for such a type conflicts. Generated code relies on nothing beyond
/// the signature and that default.
pub trait PinnedDrop {
    /// Runs the destructor of the pinned value. Implementing it is safe, calling it is not:
    /// only unsafe code can make the token.
    fn drop(self: Pin<&mut Self>, _: PinnedDropToken) {}
}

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
