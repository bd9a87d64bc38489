// The three modes of the `Unpin` implementation.
#include "zarnik/derive/unpin.h"

#include "syntax/printer.h"
#include "tokens/builder.h"
#include "zarnik/derive/hygiene.h"

namespace zarnik::projection {

namespace {

using syntax::NodeKind;
using syntax::NodeRef;

// "impl «impl_generics» «trait» for «ident» «ty_generics» «where» {}"; the
// builder's span goes to every token the template writes. Returns the
// tokens "«trait» for «ident» «ty_generics»".
TokenRange unpin_impl_block(TokenBuilder& b, const Context& cx, Text trait,
                            const TokenBuffer& pred) {
  b.q("impl");
  b.append(cx.proj.printed.impl);
  uint32_t names_begin = b.buffer().size();
  b.q(trait).q("for").append(cx.orig.ident_range());
  b.append(cx.orig.printed.type);
  uint32_t names_end = b.buffer().size();
  syntax::print_where_clause_with(b, cx.orig.generics.where_clause,
                                  TokenRange{&pred, 0, pred.size()});
  b.q("{}");
  return TokenRange{&b.buffer(), names_begin, names_end};
}

void make_default_unpin(const Context& cx, const Array<NodeRef>& pinned_types, TokenBuffer& out) {
  const OrigType& orig = cx.orig;
  const TokenBuffer& src = orig.tokens();
  TokenRange aux = cx.names.unpin_struct;

  TokenBuffer pred;
  TokenBuilder p(pred, cx.names.bindings());
  p.q("#zarnik::__private::PinnedFieldsOf<").append(aux);
  p.append(cx.proj.printed.type);
  p.q(">: #zarnik::__private::Unpin");

  TokenBuilder b(out, cx.names.bindings());
  if (orig.vis.valid()) b.append(orig.vis.range());
  b.q("struct").append(aux);
  b.append(cx.proj.printed.decl);
  syntax::print_where_clause(b, orig.generics.where_clause);
  b.q("{ __zarnik_use_generics: #zarnik::__private::AlwaysUnpin<");
  b.append(cx.proj.lifetime).q(", (");
  bool first = true;
  if (orig.generics.params.valid()) {
    for (NodeRef param : orig.generics.params.params()) {
      if (!param.is(NodeKind::TypeParam)) continue;
      if (!first) b.q(",");
      first = false;
      uint32_t t = syntax::param_name(param);
      b.q("#zarnik::__private::PhantomData<").append(src, t, t + 1).q(">");
    }
  }
  b.q(")>,");
  // The lifetimes come before the pinned fields, so that a last field of a
  // type that may be unsized stays last.
  if (orig.generics.params.valid()) {
    size_t j = 0;
    for (NodeRef param : orig.generics.params.params()) {
      if (!param.is(NodeKind::LifetimeParam)) continue;
      b.ident("__lifetime" + decimal(j++)).q(": &");
      b.append(syntax::lifetime_of(param)).q("(),");
    }
  }
  for (uint32_t i = 0; i < pinned_types.size(); ++i) {
    b.ident("__field" + decimal(i)).q(":").append(pinned_types[i].range()).q(",");
  }
  b.q("}");
  unpin_impl_block(b, cx, "#zarnik::__private::Unpin", pred);
  b.q("#[doc(hidden)] unsafe");
  unpin_impl_block(b, cx, "#zarnik::UnsafeUnpin", pred);
}

// Without the user's `UnsafeUnpin` implementation, the compiler's error
// notes that the bound here, shown at the argument, is unsatisfied. It takes
// an implementation whose trait or self type a derive wrote for a derived
// one and would add that `Unpin` can be implemented by hand instead, which
// is wrong here: those names get the resolution of the `#[zarnik]`
// attribute that the user wrote.
void make_unsafe_unpin(const Context& cx, SpanId span, SpanTable& spans, TokenBuffer& out) {
  TokenBuffer pred;
  TokenBuilder p(pred, cx.names.bindings(), span);
  p.q("#zarnik::__private::PinnedFieldsOf<#zarnik::__private::Wrapper<");
  p.append(cx.proj.lifetime).q(", Self>>: #zarnik::UnsafeUnpin");
  TokenBuilder b(out, cx.names.bindings(), span);
  TokenRange names = unpin_impl_block(b, cx, "#zarnik::__private::Unpin", pred);
  resolve_at_site(out, names.begin, names.end, cx.attribute_site, spans);
}

void make_negative_unpin(const Context& cx, SpanId span, TokenBuffer& out) {
  TokenBuffer pred;
  TokenBuilder p(pred, cx.names.bindings());
  p.q("#zarnik::__private::PinnedFieldsOf<#zarnik::__private::Wrapper<");
  p.append(cx.proj.lifetime);
  p.q(", #zarnik::__private::PhantomPinned>>: #zarnik::__private::Unpin");
  TokenBuilder b(out, cx.names.bindings(), span);
  b.q("#[doc(hidden)]");
  unpin_impl_block(b, cx, "#zarnik::__private::Unpin", pred);
  b.q("#[doc(hidden)]");
  b.ident("unsafe", kCallSite);
  unpin_impl_block(b, cx, "#zarnik::UnsafeUnpin", pred);
}

}  // namespace

void make_unpin_impl(const Context& cx, const Array<NodeRef>& pinned_types, SpanTable& spans,
                     TokenBuffer& out) {
  switch (cx.unpin_impl.kind) {
    case UnpinImpl::Default:
      make_default_unpin(cx, pinned_types, out);
      break;
    case UnpinImpl::Unsafe:
      make_unsafe_unpin(cx, cx.unpin_impl.span, spans, out);
      break;
    case UnpinImpl::Negative:
      make_negative_unpin(cx, cx.unpin_impl.span, out);
      break;
  }
}

}  // namespace zarnik::projection
