// The three modes of the `Unpin` implementation.
#include "zarnik/derive/unpin.h"

#include "syntax/printer.h"
#include "tokens/builder.h"
#include "zarnik/derive/docs.h"
#include "zarnik/derive/hygiene.h"

namespace zarnik::projection {

namespace {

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

// The doc text of the `Unpin` implementation, which the type's page shows:
// when the type is `Unpin`, in words (the predicate names hidden types).
void unpin_doc(TokenBuilder& b, const Context& cx, const Array<TokenRange>* pinned_types) {
  if (!docs_wanted(cx)) return;
  docs_for_unpin(b, pinned_types ? docs_unpin_when(cx, *pinned_types) : docs_unpin_unsafe(cx));
}

// The type is `Unpin` exactly when the tuple of its pinned field types is:
// "Wrapper<'pin, (A, B,)>: Unpin", whose lifetime keeps the compiler from
// judging the predicate at once (`PhantomPinned: Unpin` is simply false).
// A field type private to the crate may appear there: a trait impl's where
// clause is not part of the public interface.
void make_default_unpin(const Context& cx, const Array<TokenRange>& pinned_types,
                        TokenBuffer& out) {
  TokenBuffer pred;
  TokenBuilder p(pred, cx.names.bindings());
  p.q("#zarnik::__private::Wrapper<").append(cx.proj.lifetime).q(", (");
  p.append_terminated(pinned_types, ',').q(")>: #zarnik::__private::Unpin");

  TokenBuilder b(out, cx.names.bindings());
  unpin_doc(b, cx, &pinned_types);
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
  unpin_doc(b, cx, nullptr);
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

void make_unpin_impl(const Context& cx, const Array<TokenRange>& pinned_types, SpanTable& spans,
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
