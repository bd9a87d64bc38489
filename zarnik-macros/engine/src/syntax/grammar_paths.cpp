// Paths: `a::b::c`, `Vec<T>`, `Vec::<T>`, `Fn(A) -> B`, `T::method(..)`,
// `<T as Trait>::X`, and the generic arguments inside them (with the
// invisible groups a declarative macro passes its fragments in).
#include "syntax/grammar.h"

namespace zarnik::syntax::grammar {

namespace {

// Which identifiers may name a path segment.
enum class SegmentNames : uint8_t { Plain, AnyIdent };

// The keywords of later editions, identifiers in the editions before them.
bool paths_is_edition_keyword(Text s) {
  return s == "async" || s == "await" || s == "dyn" || s == "try" || s == "gen";
}

// The keywords that may name a segment: `self::a`, `Self::A`, `super::b`.
bool paths_is_segment_keyword(Text s) {
  return s == "self" || s == "Self" || s == "super" || s == "crate";
}

// `<=` at the n-th tree.
bool paths_at_less_equal(const Parser& p, unsigned n) {
  uint32_t i = p.peek(n);
  return p.tokens()[i].spacing == Spacing::Joint && p.tokens().is_punct(i + 1, '=');
}

// `(..)` at the n-th tree: return-type notation rather than `Fn(..)` inputs.
bool paths_at_return_type_notation(const Parser& p, unsigned n) {
  uint32_t i = p.peek(n);
  if (i == kNone || !p.tokens().is_open(i, Delimiter::Parenthesis)) return false;
  const TokenBuffer& t = p.tokens();
  return t[i].partner == i + 3 && t.is_punct(i + 1, '.') && t[i + 1].spacing == Spacing::Joint &&
         t.is_punct(i + 2, '.');
}

// A const generic argument begins here: `3`, `-1`, `{ N }`, `true`.
bool paths_at_const_start(const Parser& p) {
  return p.at_literal() || p.at_punct('-') || p.at_open(Delimiter::Brace) || p.at_ident("true") ||
         p.at_ident("false");
}

// The invisible group at the parser's position holds a const argument
// (`$e:expr`, `$l:literal`, `$b:block`) rather than a type (`$t:ty`): the
// tokens do not say which fragment it was, its first token does. Rust
// itself wants braces around any other expression in generic arguments,
// so `N` or `N + 1` in a group is a type, as it would be without one.
bool paths_group_holds_const(const Parser& p) {
  if (!p.at_open(Delimiter::None)) return false;
  const TokenBuffer& t = p.tokens();
  Tree scratch(t);
  Parser inside(t, p.pos() + 1, t[p.pos()].partner, scratch);
  return paths_at_const_start(inside);
}

// `(..)`
bool return_type_notation(Parser& p) {
  Parser::Marker m = p.start(NodeKind::ReturnTypeNotation);
  p.bump();
  p.finish(m);
  return true;
}

// `(A, B) -> C` after a path segment's name, `::(A)` accepted.
bool paren_args(Parser& p) {
  Parser::Marker m = p.start(NodeKind::ParenArgs);
  if (at_path_sep(p)) p.bump_tokens(2);
  if (!p.enter(Delimiter::Parenthesis)) return false;
  while (!p.at_end()) {
    if (!type(p)) return false;
    if (p.at_end()) break;
    if (!p.expect_punct(',')) return false;
  }
  if (!p.leave() || !ret_type_no_bounds_opt(p)) return false;
  p.finish(m);
  return true;
}

// `Vec<T>` / `collect::<T>` / `Fn(A) -> B` / `method(..)`: one segment.
bool path_segment(Parser& p, PathStyle style, SegmentNames names) {
  Parser::Marker m = p.start(NodeKind::PathSegment);
  bool ok_name = names == SegmentNames::AnyIdent ? p.at_any_ident() : at_segment_ident(p);
  if (!ok_name) return p.expected("identifier");
  p.leaf_node(NodeKind::Name);
  if (style != PathStyle::Mod) {
    bool sep = at_path_sep(p);
    unsigned at = sep ? 2 : 0;
    // `x as u8 <= y` compares: `<=` never opens generic arguments.
    if (p.at_punct('<', at) && !paths_at_less_equal(p, at) && (sep || style == PathStyle::Type)) {
      if (!generic_args(p)) return false;
    } else if (style == PathStyle::Type && !sep && paths_at_return_type_notation(p, 0)) {
      if (!return_type_notation(p)) return false;
    } else if (style == PathStyle::Type && p.at_open(Delimiter::Parenthesis, at)) {
      if (!paren_args(p)) return false;
    }
  }
  p.finish(m);
  return true;
}

// `::a::b<T>::c`: the segments with the `::` between them.
bool path_with(Parser& p, PathStyle style, SegmentNames names) {
  Parser::Marker m = p.start(NodeKind::Path);
  if (at_path_sep(p)) p.bump_tokens(2);
  for (;;) {
    if (!path_segment(p, style, names)) return false;
    // `a::b` continues; `a::{..}` and `a::*` are left to use trees.
    if (!at_path_sep(p) || p.at_open(Delimiter::Brace, 2) || p.at_punct('*', 2)) break;
    p.bump_tokens(2);
    if (!p.at_any_ident()) return p.expected("identifier");
  }
  p.finish(m);
  return true;
}

// Which generic argument starts here: `Item = T`, `Item: Bound`,
// `Item<'a> = T` and `method(..): Send` are constraints, anything else is a
// type, lifetime or const.
bool paths_at_assoc_constraint(const Parser& p) {
  if (!at_name(p)) return false;
  unsigned n = 1;
  if (p.at_punct('<', 1)) {
    unsigned len = angle_span(p, 1);
    if (len == 0) return false;
    n += len;
  } else if (paths_at_return_type_notation(p, 1)) {
    n = 2;
  }
  if (p.at_punct('=', n)) {
    uint32_t i = p.peek(n);
    // `T==` and `T=>` never occur in generic arguments; be strict anyway.
    return !(p.tokens()[i].spacing == Spacing::Joint &&
             (p.tokens().is_punct(i + 1, '=') || p.tokens().is_punct(i + 1, '>')));
  }
  return p.at_punct(':', n) && !at_path_sep(p, n);
}

// `Item = T`, `Item<'a>: Bound`, `N = 3`, `method(..): Send`
bool assoc_type_arg(Parser& p) {
  Parser::Marker m = p.start(NodeKind::AssocTypeArg);
  p.leaf_node(NodeKind::Name);
  if (p.at_punct('<')) {
    if (!generic_args(p)) return false;
  } else if (p.at_open(Delimiter::Parenthesis)) {
    if (!return_type_notation(p)) return false;
  }
  if (p.eat_punct('=')) {
    bool is_const = paths_at_const_start(p) || paths_group_holds_const(p);
    if (!(is_const ? const_arg(p) : type(p))) return false;
  } else {
    if (!p.expect_punct(':')) return false;
    if (at_bound_start(p) && !type_bound_list(p)) return false;
  }
  p.finish(m);
  return true;
}

// `'a`, `T`, `3`, `{ N + 1 }`, `Item = T`: one argument. A macro's `$l`,
// `$e` or `$t` arrives in an invisible group: a LifetimeArg, ConstArg or
// TypeArg around it.
bool generic_arg(Parser& p) {
  if (p.at_lifetime()) {
    Parser::Marker m = p.start(NodeKind::LifetimeArg);
    if (!lifetime(p)) return false;
    p.finish(m);
    return true;
  }
  if (paths_at_const_start(p) || paths_group_holds_const(p)) return const_arg(p);
  if (paths_at_assoc_constraint(p)) return assoc_type_arg(p);
  Parser::Marker m = p.start(NodeKind::TypeArg);
  if (!type(p)) return false;
  p.finish(m);
  return true;
}

}  // namespace

bool at_path_sep(const Parser& p, unsigned n) {
  uint32_t i = p.peek(n);
  return i != kNone && p.tokens().is_punct(i, ':') && p.tokens()[i].spacing == Spacing::Joint &&
         p.at_punct(':', n + 1);
}

bool at_name(const Parser& p, unsigned n) {
  uint32_t i = p.peek(n);
  if (i == kNone || p.tokens()[i].kind != TokenKind::Ident) return false;
  Text s = p.tokens().text_of(i);
  // `async`, `await`, `dyn`, `try` (2018) and `gen` (2024) are identifiers
  // in the editions before them, and the compiler has accepted the item
  // before a macro sees it. Tokens do not say their edition, so they are
  // names wherever a name may stand; where one of them begins something else
  // (`async fn`, `async {`, `dyn Trait`, `.await`, `try {`), the grammar
  // looks for that first.
  return s != "_" && (!is_keyword(s) || paths_is_edition_keyword(s));
}

bool at_segment_ident(const Parser& p, unsigned n) {
  if (at_name(p, n)) return true;
  uint32_t i = p.peek(n);
  return i != kNone && p.tokens()[i].kind == TokenKind::Ident &&
         paths_is_segment_keyword(p.tokens().text_of(i));
}

bool at_path_start(const Parser& p) {
  return at_segment_ident(p) || (at_path_sep(p) && p.at_any_ident(2));
}

// How deep the `<`..`>` a look-ahead measures may nest: the arguments of an
// associated constraint (`Item<'a, T> = U`) or a `for<..>` binder, never
// deep in real code. Each level of `Vec<Vec<..>>` asks whether a constraint
// starts there; a bound keeps those questions from rescanning all the
// levels below, which would be quadratic in the depth.
constexpr unsigned kMaxAngleLookAhead = 64;

unsigned angle_span(const Parser& p, unsigned n) {
  const TokenBuffer& t = p.tokens();
  uint32_t i = p.peek(n);
  if (i == kNone || !t.is_punct(i, '<')) return 0;
  unsigned depth = 0, count = 0;
  bool after_minus = false;  // the previous token was a joint `-`: `->`
  for (; i < p.limit(); i = t.tree_end(i)) {
    ++count;
    if (t.is_punct(i, '<')) {
      if (++depth > kMaxAngleLookAhead) return 0;
    } else if (t.is_punct(i, '>') && !after_minus) {
      if (--depth == 0) return count;
    } else if (t.is_punct(i, ';')) {
      return 0;  // never inside generic arguments: stop scanning a statement
    }
    after_minus = t.is_punct(i, '-') && t[i].spacing == Spacing::Joint;
  }
  return 0;
}

// `Vec<T>` in types, `Vec::<T>` in expressions, `a::b` in modules.
bool path(Parser& p, PathStyle style) { return path_with(p, style, SegmentNames::Plain); }

// `derive`, `rustfmt::skip`, `crate` (in `#[serde(crate = "x")]`)
bool meta_path(Parser& p) { return path_with(p, PathStyle::Mod, SegmentNames::AnyIdent); }

// `<T as Trait>` / `<[u8]>`, before the `::X` of a qualified path.
bool qualified_self(Parser& p) {
  Parser::Marker m = p.start(NodeKind::QualifiedSelf);
  if (!p.expect_punct('<') || !type(p)) return false;
  if (p.eat_ident("as") && !path(p, PathStyle::Type)) return false;
  if (!p.expect_punct('>')) return false;
  p.finish(m);
  return true;
}

// `<'a, T, 3, Item = U>` (with `::` before it in expression paths)
// Not guarded itself: every nesting through it passes the guard of a type,
// a bound or an expression, so `Vec<Vec<T>>` is two levels, not four.
bool generic_args(Parser& p) {
  Parser::Marker m = p.start(NodeKind::GenericArgs);
  if (at_path_sep(p)) p.bump_tokens(2);
  if (!p.expect_punct('<')) return false;
  while (!p.at_punct('>')) {
    if (!generic_arg(p)) return false;
    if (p.at_punct('>')) break;
    if (!p.eat_punct(',')) return p.expected("`,` or `>`");
  }
  p.bump();
  p.finish(m);
  return true;
}

// `x` (an identifier that is no keyword)
bool name(Parser& p) {
  if (!at_name(p)) return p.expected("identifier");
  p.leaf_node(NodeKind::Name);
  return true;
}

// `{ N + 1 }`, `3`, `-1`, `true`, `N`: a const generic argument or default;
// `$e` (an invisible group, read by literal_or_negative) holds any of them.
bool const_arg(Parser& p) {
  Parser::Marker m = p.start(NodeKind::ConstArg);
  if (p.at_open(Delimiter::Brace)) {
    if (!block_expr(p)) return false;
  } else if (at_path_start(p)) {
    Parser::Marker e = p.start(NodeKind::PathExpr);
    if (!path(p, PathStyle::Expr)) return false;
    p.finish(e);
  } else {
    if (!literal_or_negative(p)) return false;
  }
  p.finish(m);
  return true;
}

}  // namespace zarnik::syntax::grammar
