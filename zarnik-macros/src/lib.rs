//! The procedural macros of zarnik: `#[zarnik]`, `#[pinned_drop]` and the hidden derive that
//! `#[zarnik]` applies.
//!
//! Use them through the `zarnik` crate, which re-exports them beside the items the generated
//! code names. Each entry point only hands its tokens to the engine (compiled from C++ by this
//! crate's build script) and returns what the engine answers; the conversion of tokens is
//! `zarnik-bridge`.
#![forbid(unsafe_op_in_unsafe_fn)]
#![warn(missing_docs, rust_2018_idioms, unreachable_pub)]

use std::ffi::c_void;

use proc_macro::TokenStream;
use zarnik_bridge::{Macro, Sink};

extern "C" {
    fn zarnik_expand(
        words: *const u32,
        word_count: usize,
        text: *const u8,
        text_len: usize,
        sink: Sink,
        sink_context: *mut c_void,
    );
}

/// Expands one invocation through the engine this crate links.
fn expand(kind: Macro, streams: &mut [TokenStream]) -> TokenStream {
    zarnik_bridge::expand(zarnik_expand, kind, streams)
}

/// Generates safe pin projections for a struct or an enum.
///
/// Mark every structurally pinned field with `#[pin]`. The type gets the methods `project`
/// and `project_ref`, which turn `Pin<&mut Self>` and `Pin<&Self>` into projections whose
/// `#[pin]` fields are pinned references and whose other fields are plain references. The
/// type is `Unpin` exactly when its pinned fields are, and it may not implement `Drop` (use
/// `PinnedDrop` and [`#[pinned_drop]`](macro@pinned_drop) instead).
///
/// Arguments, in any order: `project = Name`, `project_ref = Name` (name the projection
/// types; an enum needs them), `project_replace` or `project_replace = Name` (also generate
/// `project_replace`), `PinnedDrop`, and one of `UnsafeUnpin` and `!Unpin`.
///
/// ```rust
/// use std::pin::Pin;
/// use zarnik::zarnik;
///
/// #[zarnik]
/// struct Counted<F> {
///     #[pin]
///     future: F,
///     polls: u32,
/// }
///
/// impl<F> Counted<F> {
///     fn poll_once(self: Pin<&mut Self>) -> Pin<&mut F> {
///         let this = self.project();
///         *this.polls += 1;
///         this.future
///     }
/// }
/// ```
#[proc_macro_attribute]
pub fn zarnik(args: TokenStream, input: TokenStream) -> TokenStream {
    expand(Macro::Attribute, &mut [args, input])
}

/// Turns `impl PinnedDrop for T` into the destructor of a `#[zarnik(PinnedDrop)]` type.
///
/// The block holds exactly one method, `fn drop(self: Pin<&mut Self>)`, which runs when the
/// value is dropped and, unlike `Drop::drop`, receives the value pinned.
///
/// ```rust
/// use std::pin::Pin;
/// use zarnik::{pinned_drop, zarnik};
///
/// #[zarnik(PinnedDrop)]
/// struct Logged<T> {
///     #[pin]
///     inner: T,
///     name: &'static str,
/// }
///
/// #[pinned_drop]
/// impl<T> PinnedDrop for Logged<T> {
///     fn drop(self: Pin<&mut Self>) {
///         let this = self.project();
///         println!("dropping {}", this.name);
///     }
/// }
/// ```
#[proc_macro_attribute]
pub fn pinned_drop(args: TokenStream, input: TokenStream) -> TokenStream {
    expand(Macro::PinnedDrop, &mut [args, input])
}

/// An implementation detail of `#[zarnik]`, which applies it: it must not be used directly.
#[doc(hidden)]
#[proc_macro_derive(__ZarnikInternalDerive, attributes(pin))]
pub fn __zarnik_internal_derive(input: TokenStream) -> TokenStream {
    expand(Macro::Derive, &mut [input])
}
