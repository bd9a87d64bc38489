//! The pinned destructor that the generated `Drop` implementation calls.

use core::pin::Pin;

/// The destructor of a type under `#[zarnik(PinnedDrop)]`, which receives the value pinned.
///
/// `#[pinned_drop]` turns the user's `impl PinnedDrop for Type { fn drop(self: Pin<&mut Self>) }`
/// into an implementation of this trait, and the `Drop` implementation generated for the type
/// calls `PinnedDrop::drop` once, from inside an `unsafe` block. Without the `PinnedDrop`
/// argument the generated code implements it with an empty body, so that a `#[pinned_drop]`
/// block for such a type conflicts. Generated code relies on nothing beyond the signature.
pub trait PinnedDrop {
    /// Runs the destructor of the pinned value.
    ///
    /// # Safety
    ///
    /// Called only by the generated `Drop` implementation, exactly once, with the value that is
    /// being dropped; safe code must not be able to run a destructor a second time.
    unsafe fn drop(self: Pin<&mut Self>);
}
