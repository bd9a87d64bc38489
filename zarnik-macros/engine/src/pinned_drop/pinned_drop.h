// `#[pinned_drop]`: the checks that a `PinnedDrop` implementation block has
// the one accepted shape, and its rewrite into the hidden, unsafe-to-call
// implementation that the generated `Drop` calls.
//
//   #[pinned_drop]
//   impl<T> PinnedDrop for Foo<T> { fn drop(self: Pin<&mut Self>) { ... } }
#pragma once

#include "error.h"
#include "syntax/ast.h"
#include "tokens/token.h"

namespace zarnik::pinned_drop {

// The whole output of the attribute for the parsed block `item`: the
// rewritten block (after the diagnostic about a wrong argument, if any), or
// one diagnostic followed (when the self type is a path type) by a
// placeholder implementation. Never fails. The only argument is
// `crate = PATH`.
void attribute(TokenRange args, syntax::ast::Impl item, SpanTable& spans, TokenBuffer& out);

// The block checks, in order; the first failure is the result.
Status validate_impl(syntax::ast::Impl item);
// The checks of one function of the block.
Status validate_sig(syntax::ast::Fn sig);
// The path of `ty` when it is a path type without a qualified self, else
// an invalid view. Invisible groups around the type (a macro's `$t:ty`) are
// looked through.
syntax::ast::Path get_ty_path(syntax::NodeRef ty);
// The trait type of a TraitRef (`PinnedDrop` of `impl PinnedDrop for S`),
// seen through an invisible group (`impl $p for S`), or invalid.
syntax::NodeRef trait_type(syntax::NodeRef trait_ref);

// Appends the rewritten block to `out`; `runtime` is the path of the
// runtime crate. The block must have passed `validate_impl`; a broken
// precondition is an internal error (and `out` may then hold a partial
// block, which the caller drops).
Status expand_impl(syntax::ast::Impl item, const TokenBuffer& runtime, SpanTable& spans,
                   TokenBuffer& out);

}  // namespace zarnik::pinned_drop
