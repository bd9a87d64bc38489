// The rewrite of a valid `#[pinned_drop]` block into an implementation of
// the runtime's hidden trait, whose `drop` takes one more argument: a token
// that only unsafe code can make (the generated `Drop` makes it), so that
// safe code cannot run the destructor a second time.
//
//   #[doc(hidden)]
//   impl<T> ::zarnik::__private::PinnedDrop for Foo<T> {
//       fn drop(self: Pin<&mut Self>, _: ::zarnik::__private::PinnedDropToken) { ... }
//   }
//
// Everything else is the user's block as written: the body stays where it
// is, so `self` and `Self` mean there what they mean in any method, whatever
// the body declares, and the lints see an ordinary trait method.
#include "macros.h"
#include "pinned_drop/pinned_drop.h"
#include "tokens/builder.h"

namespace zarnik::pinned_drop {

using syntax::NodeKind;
using syntax::NodeRef;
namespace ast = syntax::ast;

Status expand_impl(ast::Impl item, const TokenBuffer& runtime, SpanTable& spans, TokenBuffer& out) {
  if (!item) return internal_error("expand_impl without a block");
  const TokenBuffer& tokens = item.tokens();
  NodeRef block = item.node();
  NodeRef trait_ref = item.trait_ref();
  NodeRef trait_ty = trait_ref.valid() ? trait_type(trait_ref) : NodeRef();
  NodeRef items = item.items();
  if (!trait_ty.valid() || !items.valid()) {
    return internal_error("expand_impl on a block that is not a trait implementation");
  }
  ast::Fn method;
  for (NodeRef c : syntax::children(items)) {
    if (!c.is(NodeKind::Attr)) {
      method = ast::Fn(c);
      break;
    }
  }
  if (!method) return internal_error("the first item of a #[pinned_drop] block is not a function");
  NodeRef params = method.params();
  if (!params.valid() || !tokens.is_open(params.begin(), Delimiter::Parenthesis)) {
    return internal_error("function without parameters");
  }
  uint32_t close = tokens[params.begin()].partner;

  uint32_t attrs_end = block.begin();
  for (NodeRef c : syntax::children(block)) {
    if (!c.is(NodeKind::Attr)) break;
    attrs_end = c.end();
  }
  const Binding bound[] = {{"runtime", TokenRange{&runtime, 0, runtime.size()}}};
  TokenBuilder b(out, Bindings{bound, 1});
  b.append(tokens, block.begin(), attrs_end);
  b.q("#[doc(hidden)]");
  b.append(tokens, attrs_end, trait_ty.begin());  // `impl<...>`, and a `!` if written
  // One span for the whole new path: resolved at the call site, so that it
  // names the runtime crate, and shown where the user wrote the trait.
  SpanId trait_site = spans.located_at(kCallSite, tokens.tree_span(trait_ty.begin()));
  b.append_respanned(runtime, 0, runtime.size(), trait_site);
  b.set_span(trait_site);
  b.q("::__private::PinnedDrop");
  b.set_span(kCallSite);
  // Up to the receiver's `)`: `for Foo<T> where ... { fn drop(self: Pin<&mut Self>`.
  b.append(tokens, trait_ty.end(), close);
  if (!tokens.is_punct(close - 1, ',')) b.q(",");
  b.q("_: #runtime::__private::PinnedDropToken");
  b.append(tokens, close, block.end());
  return Status();
}

}  // namespace zarnik::pinned_drop
