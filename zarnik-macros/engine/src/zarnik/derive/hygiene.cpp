// Re-spanning the derive's output to the call site.
#include "zarnik/derive/hygiene.h"

#include <initializer_list>

#include "syntax/ast.h"

namespace zarnik::projection {

namespace {

using syntax::NodeKind;
using syntax::NodeRef;

// Words that are names in a 2015 crate and keywords in the macro's own
// edition: at the call site's resolution the compiler would read them as
// the keywords, so they keep the user's span; so does `$crate`, which the
// bridge cannot make anew.
bool hygiene_keeps_span(const TokenBuffer& tokens, const Token& t) {
  if (t.kind != TokenKind::Ident) return false;
  Text word = tokens.text_of(t);
  // Most words are none of them: one look at the first character.
  char c = word.empty() ? ' ' : word[0];
  if (c != '$' && c != 'a' && c != 'd' && c != 't') return false;
  return word == "$crate" || word == "async" || word == "await" || word == "dyn" || word == "try";
}

// Marks the token `t` of the item's buffer by its origin.
void hygiene_mark_token(const TokenBuffer& tokens, const Token& t, Array<bool>& marked) {
  uint32_t origin = t.origin;
  if (origin == kNone || hygiene_keeps_span(tokens, t)) return;
  if (origin >= marked.size()) marked.resize(origin + 1, false);
  marked[origin] = true;
}

// Marks input token `i` of the item's buffer by its origin.
void hygiene_mark(const TokenBuffer& tokens, uint32_t i, Array<bool>& marked) {
  if (i == kNone || i >= tokens.size()) return;
  hygiene_mark_token(tokens, tokens[i], marked);
}

// The loop of `hygiene_mark` without its calls: the parameter lists and
// where clauses it marks are the longest ranges.
void hygiene_mark_range(TokenRange r, Array<bool>& marked) {
  const TokenBuffer& tokens = *r.buffer;
  uint32_t end = r.end < tokens.size() ? r.end : tokens.size();
  for (uint32_t i = r.begin; i < end; ++i) {
    const Token& t = tokens[i];
    uint32_t origin = t.origin;
    if (origin == kNone || (t.kind == TokenKind::Ident && hygiene_keeps_span(tokens, t))) continue;
    if (origin >= marked.size()) marked.resize(origin + 1, false);
    marked[origin] = true;
  }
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

// The input tokens whose copies get the call site's resolution.
Array<bool> hygiene_declared_names(const Context& cx) {
  Array<bool> marked;
  const TokenBuffer& tokens = cx.orig.tokens();
  hygiene_mark(tokens, cx.orig.ident, marked);
  // The projection names the user gave (in the arguments): lints on them
  // would escape the item's own lint attributes.
  for (const TokenBuffer* name : {&cx.proj.mut_ident, &cx.proj.ref_ident, &cx.proj.own_ident}) {
    for (const Token& t : name->tokens) hygiene_mark_token(*name, t, marked);
  }
  if (cx.orig.vis.valid()) hygiene_mark_range(cx.orig.vis.range(), marked);
  // The parameter list and the where clause, bounds and brackets included:
  // lints on bounds (an outlives bound the compiler infers, a bound written
  // twice, a needless `?Sized`) would fire again on every copy, out of
  // reach of the item's own lint attributes; clippy skips a list whose
  // brackets come from an expansion. The call site resolves them as the
  // item does.
  if (cx.orig.generics.params.valid()) hygiene_mark_range(cx.orig.generics.params.range(), marked);
  if (cx.orig.generics.where_clause.valid()) {
    hygiene_mark_range(cx.orig.generics.where_clause.range(), marked);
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

}  // namespace

void resolve_at_call_site(const Context& cx, TokenBuffer& out, SpanTable& spans) {
  locate_at_call_site(out, hygiene_declared_names(cx), spans);
}

void resolve_at_site(TokenBuffer& out, uint32_t begin, uint32_t end, SpanId site,
                     SpanTable& spans) {
  SpanId from = kNone, to = kNone;
  auto located = [&](SpanId span) {
    if (span != from) {
      from = span;
      to = spans.located_at(site, span);
    }
    return to;
  };
  for (uint32_t i = begin; i < end; ++i) {
    Token& t = out.tokens[i];
    if (hygiene_keeps_span(out, t)) continue;
    SpanId group = t.group_span;
    t.group_span = group == t.span ? located(t.span) : located(group);
    t.span = located(t.span);
  }
}

}  // namespace zarnik::projection
