//! The runtime items that the reference macros' fixed output names, as zarnik's runtime held
//! them when that output was frozen (benches/expansion/golden/check.sh): the reference clients
//! depend on this crate under the name `zarnik`, so that zarnik's own runtime may change with
//! its output.
#![no_std]
#![allow(missing_docs, unreachable_pub)]

mod guards;
mod markers;
mod pinned_drop_trait;
mod unsafe_unpin;

pub use unsafe_unpin::UnsafeUnpin;

#[doc(hidden)]
pub mod __private {
    /// `core::marker::PhantomData`: the owned projection holds one in place of each pinned
    /// field, and the auxiliary type of the `Unpin` implementation uses it to mention type
    /// parameters.
    pub use core::marker::PhantomData;
    /// `core::marker::PhantomPinned`: never `Unpin`, which the `!Unpin` mode relies on.
    pub use core::marker::PhantomPinned;
    /// `core::marker::Unpin`: the trait that every mode implements for the annotated type.
    pub use core::marker::Unpin;
    /// `core::ops::Drop`: implemented by the `PinnedDrop` mode, and the bound of the guard
    /// that rejects a user-written destructor.
    pub use core::ops::Drop;
    /// `core::pin::Pin`: `Pin::new_unchecked` builds the pinned field references,
    /// `get_unchecked_mut` opens the value for `project_replace`.
    pub use core::pin::Pin;
    /// `core::ptr`: `ptr::read` moves the unpinned fields out in `project_replace`.
    pub use core::ptr;

    pub use crate::guards::{UnsafeDropInPlaceGuard, UnsafeOverwriteGuard};
    pub use crate::markers::{AlwaysUnpin, PinnedFieldsOf, Wrapper};
    pub use crate::pinned_drop_trait::{PinnedDrop, PinnedDropToken};
}
