//! What keeps a hand-written `Drop` away from a type whose fields may be pinned.

/// Implemented for every type that implements `Drop`, and by the generated code for each type
/// under `#[zarnik]` without the `PinnedDrop` argument.
///
/// A hand-written `impl Drop` for such a type would receive `&mut self` and could move a pinned
/// field out; with it, both implementations of this trait apply to the type and the compiler
/// rejects them as conflicting. Such a type writes its destructor with `#[pinned_drop]` and the
/// `PinnedDrop` argument instead. The compiler cannot attach advice to a conflict, but it names
/// the trait and prints its blanket impl, so the name says what to do.
pub trait UsePinnedDropInsteadOfDrop {}

// `?Sized`: else a type whose last field is unsized escapes this impl, and a `Drop` of its own
// would not conflict.
#[allow(drop_bounds)]
impl<T: ?Sized + Drop> UsePinnedDropInsteadOfDrop for T {}
