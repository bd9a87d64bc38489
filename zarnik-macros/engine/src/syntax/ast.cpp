// The accessors of the typed views that need more than one child lookup.
#include "syntax/ast.h"

namespace zarnik::syntax::ast {

bool Path::is_ident(Text name) const {
  if (!valid() || has_leading_colon() || segment_count() != 1) return false;
  PathSegment seg(segment(0));
  // The last test holds the path to one token, so nothing besides the name can stand in its range.
  return !seg.args().valid() && tokens().is_name(seg.ident(), name) && n_.end() - n_.begin() == 1;
}

TokenRange Attr::body() const {
  if (!valid()) return TokenRange{};
  const TokenBuffer& t = tokens();
  uint32_t open = n_.begin() + (is_inner() ? 2 : 1);  // `#` `!`? `[`
  // For `#[unsafe(no_mangle)]` starting at token 0, `[` is 1 and the body first reads as [2, 6);
  // `unsafe` at 2 followed by `(` at 3, whose partner is 5, narrows it to [4, 5), which is
  // `no_mangle`.
  uint32_t begin = open + 1, end = t[open].partner;
  if (begin + 1 < end && t.is_ident(begin, "unsafe") &&
      t.is_open(begin + 1, Delimiter::Parenthesis)) {
    end = t[begin + 1].partner;
    begin += 2;
  }
  return TokenRange{&t, begin, end};
}

TokenRange strip_invisible(const TokenBuffer& tokens, uint32_t begin, uint32_t end) {
  // The group must close right before `end`; with two groups side by side, the first closes
  // earlier and both stay.
  while (begin < end && tokens.is_open(begin, Delimiter::None) &&
         tokens[begin].partner + 1 == end) {
    ++begin;
    --end;
  }
  return TokenRange{&tokens, begin, end};
}

uint32_t Visibility::pub_token() const {
  if (!valid()) return kNone;
  TokenRange r = strip_invisible(tokens(), n_.begin(), n_.end());
  return r.end - r.begin == 1 && tokens().is_ident(r.begin, "pub") ? r.begin : kNone;
}

uint32_t Lifetime::ident() const {
  if (!valid()) return kNone;
  TokenRange r = strip_invisible(tokens(), n_.begin(), n_.end());
  return r.end - r.begin == 2 && tokens()[r.begin + 1].kind == TokenKind::Ident ? r.begin + 1
                                                                                : kNone;
}

NodeRef strip_invisible_type(NodeRef ty) {
  // `(T)` has the same node kind, and only the opening token tells it apart.
  while (ty.is(NodeKind::ParenType) && ty.tokens().is_open(ty.begin(), Delimiter::None)) {
    NodeRef inner = ty.first_child();
    // An empty group is returned itself, so a valid `ty` never turns invalid.
    if (!inner.valid()) break;
    ty = inner;
  }
  return ty;
}

NodeRef Variant::discriminant() const {
  uint32_t eq = n_.own_token("=");
  if (eq == kNone) return NodeRef();
  for (NodeRef c : children(n_)) {
    // Attributes and fields start before the `=`; the first child past it is the value.
    if (c.begin() > eq) return c;
  }
  return NodeRef();
}

NodeRef Field::type() const {
  NodeRef found;
  for (NodeRef c : children(n_)) {
    NodeKind k = c.kind();
    if (k != NodeKind::Attr && k != NodeKind::Visibility && k != NodeKind::Name) found = c;
  }
  return found;
}

uint32_t SelfParam::self_token() const {
  uint32_t t = n_.own_token("self");
  return t != kNone ? t : n_.own_token("r#self");
}

}  // namespace zarnik::syntax::ast
