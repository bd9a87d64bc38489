// The `Drop` implementation or the guard against a user-written one.
#include "zarnik/derive/drop.h"

#include "syntax/printer.h"
#include "tokens/builder.h"

namespace zarnik::projection {

namespace {

// "«impl_generics» «trait» for «ident» «ty_generics» «where_clause»", the
// item's own generics.
void drop_impl_head(TokenBuilder& b, const Context& cx, Text trait_path) {
  b.append(cx.orig.printed.impl);
  b.q(trait_path);
  b.q("for").append(cx.orig.ident_range());
  b.append(cx.orig.printed.type);
  syntax::print_where_clause(b, cx.orig.generics.where_clause);
}

// The `Drop` impl calls the user's `#[pinned_drop]` impl, and lets it exist:
// the runtime's `PinnedDrop` requires `Drop`, through `PinnedDropArgument`.
void make_pinned_drop(const Context& cx, SpanId span, TokenBuffer& out) {
  TokenBuilder b(out, cx.names.bindings(), span);
  b.q("impl");
  drop_impl_head(b, cx, "#zarnik::__private::Drop");
  b.q("{ fn drop(&mut self) {");
  b.ident("unsafe", kCallSite);
  b.q("{ #zarnik::__private::PinnedDrop::drop(#zarnik::__private::Pin::new_unchecked(self),"
      " #zarnik::__private::PinnedDropToken::new()); } } }");
}

// A `Drop` of the user's own for the type would make the runtime's blanket
// impl of the guard trait apply to it as well as this one: the compiler
// rejects the two as conflicting. (A `#[pinned_drop]` impl for the type
// fails on its own: without a `Drop` impl, `PinnedDropArgument` does not
// hold for it.)
void make_drop_guard(const Context& cx, TokenBuffer& out) {
  TokenBuilder b(out, cx.names.bindings());
  b.q("impl");
  drop_impl_head(b, cx, "#zarnik::__private::UsePinnedDropInsteadOfDrop");
  b.q("{}");
}

}  // namespace

void make_drop_impl(const Context& cx, TokenBuffer& out) {
  if (cx.pinned_drop.present) {
    make_pinned_drop(cx, cx.pinned_drop.span, out);
  } else {
    make_drop_guard(cx, out);
  }
}

}  // namespace zarnik::projection
