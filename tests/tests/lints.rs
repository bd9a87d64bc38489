//! The generated code compiles in a crate that denies warnings and a broad set
//! of strict lints: none of them may fire on what `#[zarnik]` writes. Clippy's
//! lints are checked by running clippy on this file with pedantic, nursery and
//! the restriction lints below enabled (see the README's test command).
#![deny(
    warnings,
    future_incompatible,
    let_underscore,
    nonstandard_style,
    rust_2018_compatibility,
    rust_2018_idioms,
    rust_2021_compatibility,
    rust_2024_compatibility,
    unused,
    absolute_paths_not_starting_with_crate,
    deprecated_in_future,
    elided_lifetimes_in_paths,
    explicit_outlives_requirements,
    ffi_unwind_calls,
    keyword_idents,
    macro_use_extern_crate,
    meta_variable_misuse,
    missing_abi,
    missing_copy_implementations,
    missing_debug_implementations,
    missing_docs,
    non_ascii_idents,
    noop_method_call,
    redundant_lifetimes,
    single_use_lifetimes,
    trivial_casts,
    trivial_numeric_casts,
    unit_bindings,
    unnameable_types,
    unreachable_pub,
    unsafe_code,
    unsafe_op_in_unsafe_fn,
    unstable_features,
    unused_extern_crates,
    unused_import_braces,
    unused_lifetimes,
    unused_macro_rules,
    unused_qualifications,
    unused_results,
    variant_size_differences
)]
#![deny(clippy::all, clippy::pedantic, clippy::nursery, clippy::cargo)]
// Restriction lints that generated code is most likely to trip.
#![deny(
    clippy::absolute_paths,
    clippy::alloc_instead_of_core,
    clippy::as_conversions,
    clippy::default_union_representation,
    clippy::exhaustive_enums,
    clippy::exhaustive_structs,
    clippy::exit,
    clippy::if_then_some_else_none,
    clippy::impl_trait_in_params,
    clippy::indexing_slicing,
    clippy::min_ident_chars,
    clippy::missing_docs_in_private_items,
    clippy::missing_inline_in_public_items,
    clippy::mod_module_files,
    clippy::multiple_inherent_impl,
    clippy::mut_mut,
    clippy::pattern_type_mismatch,
    clippy::pub_with_shorthand,
    clippy::ref_patterns,
    clippy::rest_pat_in_fully_bound_structs,
    clippy::same_name_method,
    clippy::semicolon_inside_block,
    clippy::single_char_lifetime_names,
    clippy::std_instead_of_alloc,
    clippy::std_instead_of_core,
    clippy::str_to_string,
    clippy::undocumented_unsafe_blocks,
    clippy::unnecessary_safety_comment,
    clippy::unnecessary_safety_doc,
    clippy::unneeded_field_pattern,
    clippy::unseparated_literal_suffix,
    clippy::used_underscore_binding,
    clippy::used_underscore_items,
    clippy::wildcard_enum_match_arm
)]
// The test code itself, not the generated code, needs these.
#![allow(clippy::cargo_common_metadata, clippy::multiple_crate_versions)]

use core::marker::PhantomPinned;
use core::pin::Pin;

use zarnik::{zarnik, UnsafeUnpin};

/// A struct with every kind of generic parameter and a where clause.
#[zarnik(project = LintProj, project_ref = LintProjRef, project_replace = LintProjOwn)]
#[derive(Debug)]
#[non_exhaustive]
pub struct Generic<'life, T: ?Sized, U = u8, const LEN: usize = 2>
where
    U: Default,
{
    /// Pinned.
    #[pin]
    pub pinned: &'life T,
    /// Not pinned.
    pub unpinned: [U; LEN],
}

/// A tuple struct without generics, with an unnamed `project_replace`.
#[zarnik(project_replace)]
#[derive(Debug)]
#[non_exhaustive]
pub struct Tuple(#[pin] pub PhantomPinned, pub u8);

/// An enum with every projection named.
#[zarnik(project = EnumProj, project_ref = EnumProjRef, project_replace = EnumProjOwn)]
#[derive(Debug)]
#[non_exhaustive]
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

/// `!Unpin`.
#[zarnik(!Unpin)]
#[derive(Debug)]
#[non_exhaustive]
pub struct Never {
    /// A field.
    pub field: u8,
}

/// `UnsafeUnpin`, with the user's impl.
#[zarnik(UnsafeUnpin)]
#[derive(Debug)]
#[non_exhaustive]
pub struct Unsafe<T> {
    /// A field.
    #[pin]
    pub field: T,
}

// SAFETY: `Unsafe<T>` has no other pinned field than `field`, of type `T`.
#[allow(unsafe_code)]
unsafe impl<T: Unpin> UnsafeUnpin for Unsafe<T> {}

/// Uses every generated method, so that none is dead code.
#[inline]
#[must_use]
pub fn use_everything(
    generic: Pin<&mut Generic<'_, str>>,
    tuple: Pin<&mut Tuple>,
    value: Pin<&mut Enum<u8>>,
    unsafe_unpin: Pin<&mut Unsafe<u8>>,
) -> usize {
    let mut generic = generic;
    let LintProj { pinned, unpinned } = generic.as_mut().project();
    let mut total = pinned.len() + unpinned.len();
    let LintProjRef { pinned: shared, .. } = generic.as_ref().project_ref();
    total += shared.len();
    let LintProjOwn {
        unpinned: owned, ..
    } = generic.project_replace(Generic {
        pinned: "",
        unpinned: [0; 2],
    });
    total += owned.len();

    let mut tuple = tuple;
    let _pinned: Pin<&mut PhantomPinned> = tuple.as_mut().project().0;
    total += usize::from(*tuple.as_ref().project_ref().1);
    let owned = tuple.project_replace(Tuple(PhantomPinned, 1));
    total += usize::from(owned.1);

    let mut value = value;
    match value.as_mut().project() {
        EnumProj::Tuple(pinned, unpinned) => total += usize::from(*pinned) + usize::from(*unpinned),
        EnumProj::Named { pinned, unpinned } => {
            total += usize::from(*pinned) + usize::from(*unpinned);
        }
        EnumProj::Unit => {}
    }
    match value.as_ref().project_ref() {
        EnumProjRef::Tuple(pinned, _) | EnumProjRef::Named { pinned, .. } => {
            total += usize::from(*pinned);
        }
        EnumProjRef::Unit => {}
    }
    match value.project_replace(Enum::Unit) {
        EnumProjOwn::Tuple(_, unpinned) => total += usize::from(unpinned),
        EnumProjOwn::Named { unpinned, .. } => total += usize::from(unpinned),
        EnumProjOwn::Unit => {}
    }

    total + usize::from(*unsafe_unpin.project().field)
}

#[test]
fn generated_code_is_lint_clean() {
    let mut generic = Generic {
        pinned: "ab",
        unpinned: [1_u8, 2],
    };
    let mut tuple = Tuple(PhantomPinned, 3);
    let mut value = Enum::Named {
        pinned: 4_u8,
        unpinned: 5,
    };
    let mut unsafe_unpin = Unsafe { field: 6_u8 };
    let total = use_everything(
        Pin::new(&mut generic),
        // SAFETY: `tuple` is not moved again.
        #[allow(unsafe_code)]
        unsafe {
            Pin::new_unchecked(&mut tuple)
        },
        Pin::new(&mut value),
        Pin::new(&mut unsafe_unpin),
    );
    assert_eq!(total, 2 + 2 + 2 + 2 + 3 + 3 + 9 + 4 + 5 + 6);
    let never = Never { field: 1 };
    assert_eq!(never.field, 1);
}
