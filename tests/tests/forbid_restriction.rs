//! A crate that forbids clippy's whole restriction group builds under clippy
//! without an error: no restriction lint fires on generated code, and none is
//! allowed there (the compiler only warns about an allowance of a lint in a
//! forbidden group; `forbidden_lint_groups` makes that an error). Checked when
//! clippy runs on this file with `-D warnings` (the README's test command);
//! the user's own code here is written to pass the group too.
#![forbid(forbidden_lint_groups, clippy::restriction)]
#![expect(
    clippy::blanket_clippy_restriction_lints,
    reason = "every restriction lint is forbidden, to show that generated code trips none"
)]

use core::pin::Pin;

use zarnik::{pinned_drop, zarnik};

/// Every kind of generic parameter, every projection named.
#[zarnik(project = GenericProj, project_ref = GenericProjRef, project_replace = GenericProjOwn)]
#[derive(Debug)]
#[non_exhaustive]
pub struct Generic<'life, Item, Other = u8, const LEN: usize = 2>
where
    Other: Default,
{
    /// Pinned.
    #[pin]
    pub pinned: &'life Item,
    /// Not pinned.
    pub unpinned: [Other; LEN],
}

/// An enum with every projection named.
#[zarnik(project = EnumProj, project_ref = EnumProjRef, project_replace = EnumProjOwn)]
#[derive(Debug)]
#[non_exhaustive]
pub enum Enum<Item> {
    /// Named fields.
    Named {
        /// Pinned.
        #[pin]
        pinned: Item,
        /// Not pinned.
        unpinned: u16,
    },
    /// Tuple fields.
    Tuple(#[pin] Item, u8),
    /// No fields.
    Unit,
}

/// A tuple struct, never `Unpin`, with an unnamed owned projection.
#[zarnik(!Unpin, project_replace)]
#[derive(Debug)]
#[non_exhaustive]
pub struct Tuple(#[pin] pub u8, pub u8);

/// `Unpin` as the user implements it.
#[zarnik(UnsafeUnpin)]
#[derive(Debug)]
#[non_exhaustive]
pub struct Manual<Item> {
    /// Pinned.
    #[pin]
    pub pinned: Item,
}

// SAFETY: `Manual` is `Unpin` only when its pinned field is.
unsafe impl<Item: Unpin> zarnik::UnsafeUnpin for Manual<Item> {}

/// With a pinned destructor and an unsized last field.
#[zarnik(PinnedDrop)]
#[derive(Debug)]
#[non_exhaustive]
pub struct Dropper<Item: ?Sized> {
    /// A count.
    pub count: u8,
    /// Unsized.
    #[pin]
    pub tail: Item,
}

#[pinned_drop]
impl<Item: ?Sized> PinnedDrop for Dropper<Item> {
    // The destructor is a method of a public trait, like any other.
    #[inline]
    fn drop(self: Pin<&mut Self>) {
        let this = self.project();
        *this.count = 0;
    }
}

#[cfg(test)]
mod tests {
    use core::pin::Pin;

    use super::{Dropper, Enum, EnumProjRef, Generic, GenericProjRef, Tuple};

    #[test]
    fn every_item_builds_and_projects() {
        let (one, two, three): (u8, u8, u8) = (1, 2, 3);
        let generic = Generic {
            pinned: &one,
            unpinned: [two, three],
        };
        let GenericProjRef { pinned, .. } = Pin::new(&generic).project_ref();
        assert_eq!(**pinned, 1, "pinned field");
        let value = Enum::Tuple(one, two);
        if let EnumProjRef::Tuple(_, unpinned) = Pin::new(&value).project_ref() {
            assert_eq!(*unpinned, 2, "unpinned field");
        }
        let tuple = Box::pin(Tuple(one, two));
        assert_eq!(*tuple.as_ref().project_ref().1, 2, "tuple field");
        let dropper = Box::pin(Dropper {
            count: one,
            tail: three,
        });
        assert_eq!(*dropper.as_ref().project_ref().tail, 3, "unsized field");
    }
}
