// Re-spanning the derive's output to the call site.
#include "zarnik/derive/hygiene.h"

#include <initializer_list>

#include "syntax/ast.h"

namespace zarnik::projection {

namespace {

using syntax::NodeKind;
using syntax::NodeRef;

// Marks input token `i` of the item's buffer by its origin.
void hygiene_mark(const TokenBuffer& tokens, uint32_t i, Array<bool>& marked) {
  if (i == kNone || i >= tokens.size()) return;
  uint32_t origin = tokens[i].origin;
  if (origin == kNone) return;
  if (origin >= marked.size()) marked.resize(origin + 1, false);
  marked[origin] = true;
}

void hygiene_mark_range(TokenRange r, Array<bool>& marked) {
  for (uint32_t i = r.begin; i < r.end; ++i) hygiene_mark(*r.buffer, i, marked);
}

void hygiene_mark_fields(NodeRef fields, Array<bool>& marked) {
  if (!fields.valid()) return;
  for (NodeRef f : syntax::children(fields)) {
    if (!f.is(NodeKind::NamedField) && !f.is(NodeKind::TupleField)) continue;
    NodeRef vis = f.child(NodeKind::Visibility);
    if (vis.valid()) hygiene_mark_range(vis.range(), marked);
    hygiene_mark(f.tokens(), syntax::ast::Field(f).ident(), marked);
  }
}

// The `?Sized` bounds of a bound list: clippy reports a needless one on
// every item that repeats it. They name a language trait, so they resolve
// the same anywhere, and the user's item has checked them already.
void hygiene_mark_maybe_bounds(NodeRef bounds, Array<bool>& marked) {
  if (!bounds.valid()) return;
  for (NodeRef bound : syntax::children(bounds)) {
    if (!bound.is(NodeKind::TypeBound)) continue;
    if (bound.own_token("?") != kNone) hygiene_mark_range(bound.range(), marked);
  }
}

// Words that are names in a 2015 crate and keywords in the macro's own
// edition: at the call site's resolution the compiler would read them as
// the keywords, so they keep the user's span.
bool hygiene_keyword_elsewhere(std::string_view word) {
  return word == "async" || word == "await" || word == "dyn" || word == "try";
}

// The input tokens whose copies get the call site's resolution.
Array<bool> hygiene_declared_names(const Context& cx) {
  Array<bool> marked;
  const TokenBuffer& tokens = cx.orig.tokens();
  hygiene_mark(tokens, cx.orig.ident, marked);
  // The projection names the user gave (in the arguments): lints on them
  // would escape the item's own lint attributes.
  for (const TokenBuffer* name : {&cx.proj.mut_ident, &cx.proj.ref_ident, &cx.proj.own_ident}) {
    for (const Token& t : name->tokens) {
      if (t.origin == kNone) continue;
      if (t.origin >= marked.size()) marked.resize(t.origin + 1, false);
      marked[t.origin] = true;
    }
  }
  if (cx.orig.vis.valid()) hygiene_mark_range(cx.orig.vis.range(), marked);
  if (cx.orig.generics.params.valid()) {
    for (NodeRef param : cx.orig.generics.params.params()) {
      if (param.is(NodeKind::LifetimeParam)) {
        hygiene_mark_range(syntax::lifetime_of(param), marked);
      } else {
        hygiene_mark(tokens, syntax::param_name(param), marked);
        hygiene_mark_maybe_bounds(param.child(NodeKind::TypeBoundList), marked);
      }
    }
  }
  if (cx.orig.generics.where_clause.valid()) {
    for (NodeRef pred : syntax::children(cx.orig.generics.where_clause.node())) {
      if (pred.is(NodeKind::WherePred)) {
        hygiene_mark_maybe_bounds(pred.child(NodeKind::TypeBoundList), marked);
      }
    }
  }
  if (cx.kind == TypeKind::Struct) {
    hygiene_mark_fields(syntax::ast::Struct(cx.orig.item).fields(), marked);
  } else {
    for (NodeRef v : syntax::children(syntax::ast::Enum(cx.orig.item).variants())) {
      if (!v.is(NodeKind::Variant)) continue;
      syntax::ast::Variant variant(v);
      hygiene_mark(tokens, variant.ident(), marked);
      hygiene_mark_fields(variant.fields(), marked);
    }
  }
  return marked;
}

// `span` with the call site's resolution, at its own location.
SpanId hygiene_located(SpanId span, uint32_t known, Array<SpanId>& located, SpanTable& spans) {
  if (span == kCallSite || span >= known) return span;
  if (located[span] != kNone) return located[span];
  const DerivedSpan* d = spans.find_derived(span);
  if (d != nullptr && d->op == SpanOp::LocatedAt && d->a == kCallSite) return span;
  return located[span] = spans.located_at(kCallSite, span);
}

}  // namespace

void resolve_at_call_site(const Context& cx, TokenBuffer& out, SpanTable& spans) {
  Array<bool> marked = hygiene_declared_names(cx);
  // One derived span per distinct span, made on first use.
  uint32_t known = spans.input_count() + spans.derived().size();
  Array<SpanId> located(known, kNone);
  Token* t = out.tokens.data();
  for (Token* end = t + out.tokens.size(); t != end; ++t) {
    if (t->origin != kNone) {
      if (!(t->origin < marked.size() && marked[t->origin])) continue;
      // Copied words that must keep their own resolution.
      if (t->kind == TokenKind::Ident) {
        std::string_view word = out.text_of(*t);
        if (word == "$crate" || hygiene_keyword_elsewhere(word)) continue;
      }
    }
    t->span = hygiene_located(t->span, known, located, spans);
    t->group_span = hygiene_located(t->group_span, known, located, spans);
  }
}

}  // namespace zarnik::projection
