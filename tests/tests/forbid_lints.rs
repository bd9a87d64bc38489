//! A crate that forbids every lint the generated code could trip, and the
//! lint groups, builds without an error or a warning: the generated code
//! needs no lint allowance, which a `forbid` would reject (and a forbidden
//! group would warn about). The clippy lints are checked when clippy runs on
//! this file with `-D warnings` (the README's test command); the whole
//! restriction group is forbidden in `forbid_restriction.rs`.
#![forbid(
    warnings,
    future_incompatible,
    nonstandard_style,
    rust_2018_idioms,
    unused
)]
#![forbid(
    dead_code,
    deprecated,
    drop_bounds,
    explicit_outlives_requirements,
    missing_debug_implementations,
    missing_docs,
    single_use_lifetimes,
    unnameable_types,
    unreachable_pub,
    unused_extern_crates,
    unused_qualifications,
    variant_size_differences
)]
#![forbid(clippy::all, clippy::pedantic, clippy::nursery)]
#![forbid(
    clippy::absolute_paths,
    clippy::large_enum_variant,
    clippy::min_ident_chars,
    clippy::missing_docs_in_private_items,
    clippy::missing_inline_in_public_items,
    clippy::mut_mut,
    clippy::pattern_type_mismatch,
    clippy::pub_with_shorthand,
    clippy::redundant_pub_crate,
    clippy::ref_option_ref,
    clippy::single_call_fn,
    clippy::single_char_lifetime_names,
    clippy::used_underscore_binding
)]

use core::pin::Pin;

use zarnik::{pinned_drop, zarnik};

/// Every kind of generic parameter, every projection named.
#[zarnik(project = GenericProj, project_ref = GenericProjRef, project_replace = GenericProjOwn)]
#[derive(Debug)]
pub struct Generic<'life, T, U = u8, const LEN: usize = 2>
where
    U: Default,
{
    /// Pinned.
    #[pin]
    pub pinned: &'life T,
    /// Not pinned.
    pub unpinned: [U; LEN],
}

/// A tuple struct with an unnamed owned projection.
#[zarnik(project_replace)]
#[derive(Debug)]
pub struct Tuple(#[pin] pub u8, pub u8);

/// An enum with every projection named.
#[zarnik(project = EnumProj, project_ref = EnumProjRef, project_replace = EnumProjOwn)]
#[derive(Debug)]
pub enum Enum<T> {
    /// Tuple fields.
    Tuple(#[pin] T, u8),
    /// Named fields.
    Named {
        /// Pinned.
        #[pin]
        pinned: T,
        /// Not pinned.
        unpinned: u16,
    },
    /// No fields.
    Unit,
}

/// Never `Unpin`.
#[zarnik(!Unpin)]
#[derive(Debug)]
pub struct Never {
    /// A field.
    pub field: u8,
}

/// With a pinned destructor.
#[zarnik(PinnedDrop)]
#[derive(Debug)]
pub struct Dropper<T> {
    /// A field.
    #[pin]
    pub field: T,
}

#[pinned_drop]
impl<T> PinnedDrop for Dropper<T> {
    // The destructor is a method of a public trait, like any other.
    #[inline]
    fn drop(self: Pin<&mut Self>) {
        let _this = self.project();
    }
}

/// Private, with an unsized last field.
#[zarnik]
#[derive(Debug)]
struct Private<'life, T: ?Sized> {
    /// A lifetime.
    name: &'life str,
    /// Unsized.
    #[pin]
    tail: T,
}

/// Uses the named projections.
#[must_use]
#[inline]
pub fn use_generic(generic: Pin<&mut Generic<'_, u8>>) -> usize {
    let mut generic = generic;
    let GenericProj { pinned, .. } = generic.as_mut().project();
    let mut total = usize::from(**pinned);
    let GenericProjRef { unpinned, .. } = generic.as_ref().project_ref();
    total += unpinned.len();
    let GenericProjOwn { unpinned, .. } = generic.project_replace(Generic {
        pinned: &0,
        unpinned: [0; 2],
    });
    total + unpinned.len()
}

/// Uses the enum's projections.
#[must_use]
#[inline]
pub fn use_enum(value: Pin<&mut Enum<u8>>) -> usize {
    let mut value = value;
    let mut total = 0;
    if let EnumProj::Tuple(_, unpinned) = value.as_mut().project() {
        total += usize::from(*unpinned);
    }
    if let EnumProjRef::Named { unpinned, .. } = value.as_ref().project_ref() {
        total += usize::from(*unpinned);
    }
    if let EnumProjOwn::Tuple(_, unpinned) = value.project_replace(Enum::Unit) {
        total += usize::from(unpinned);
    }
    total
}

#[test]
fn every_item_builds_and_projects() {
    let mut generic = Generic {
        pinned: &1,
        unpinned: [2_u8, 3],
    };
    assert_eq!(use_generic(Pin::new(&mut generic)), 1 + 2 + 2);
    let mut value = Enum::Tuple(4_u8, 5);
    assert_eq!(use_enum(Pin::new(&mut value)), 5 + 5);
    let mut tuple = Tuple(6, 7);
    assert_eq!(*Pin::new(&mut tuple).project().1, 7);
    let private: Pin<Box<Private<'_, [u8]>>> = Box::pin(Private {
        name: "p",
        tail: [8_u8; 3],
    });
    let this = private.as_ref().project_ref();
    assert_eq!((this.name.len(), this.tail.len()), (1, 3));
    let never = Never { field: 9 };
    assert_eq!(never.field, 9);
    let dropper = Dropper { field: 10_u8 };
    assert_eq!(dropper.field, 10);
}
