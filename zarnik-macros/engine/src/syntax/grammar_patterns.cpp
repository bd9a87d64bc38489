// Patterns: or-patterns, ranges, bindings, literals, paths with tuple and
// struct forms, references, tuples, slices, macros, `box` and `const`
// blocks.
#include "syntax/grammar_expressions_internal.h"

namespace zarnik::syntax::grammar {
namespace pattern_detail {
namespace {

bool pattern_without_range(Parser& p, bool& can_be_bound);

// A path can start a pattern here: `a::B`, `::a`, `<T>::C`, `Self`, `crate::X`.
bool at_pat_path_start(const Parser& p) {
  return p.at_op("::") || p.at_punct('<') || at_name(p) || p.at_ident("self") ||
         p.at_ident("Self") || p.at_ident("super") || p.at_ident("crate");
}

// `-`? literal: 1  -1  'a'  "s"  b'x'  true
bool at_literal_pat(const Parser& p) {
  if (p.at_punct('-')) return p.at_literal(1);
  return p.at_literal() || p.at_ident("true") || p.at_ident("false");
}

bool literal_pat(Parser& p) {
  Parser::Marker m = p.start(NodeKind::LiteralPat);
  p.eat_punct('-');
  p.bump();
  p.finish(m);
  return true;
}

// The bound of a range pattern, `n` token trees ahead: a literal or a path,
// or an invisible group holding one (`$lo..=$hi`).
// 'a'  -5  i32::MAX  <T>::MIN
bool at_range_bound(const Parser& p, unsigned n = 0) {
  return p.at_literal(n) || p.at_open(Delimiter::None, n) ||
         (p.at_punct('-', n) && p.at_literal(n + 1)) ||
         (p.at_punct(':', n) && p.at_punct(':', n + 1)) || p.at_punct('<', n) || at_name(p, n) ||
         p.at_ident("self", n) || p.at_ident("Self", n) || p.at_ident("super", n) ||
         p.at_ident("crate", n) || p.at_ident("true", n) || p.at_ident("false", n);
}

bool invisible_group_pat(Parser& p);

bool range_bound(Parser& p) {
  if (at_literal_pat(p)) return literal_pat(p);
  if (p.at_open(Delimiter::None)) return invisible_group_pat(p);
  if (!at_pat_path_start(p)) return p.expected("pattern");
  Parser::Marker m = p.start(NodeKind::PathPat);
  if (p.at_punct('<') && !qualified_self(p)) return false;
  if (!path(p, PathStyle::Expr)) return false;
  p.finish(m);
  return true;
}

// `..=` `...` `..`: the operator of a range pattern, in tokens.
unsigned range_pat_op_len(const Parser& p) {
  if (p.at_op("..=") || p.at_op("...")) return 3;
  return p.at_op("..") ? 2 : 0;
}

// Patterns separated by commas up to the end of the level: a, b @ .., c,
bool comma_patterns_until_end(Parser& p) {
  while (!p.at_end()) {
    if (!pattern(p)) return false;
    if (!p.at_end() && !p.expect_punct(',')) return false;
  }
  return true;
}

// () (a) (a,) (..) (a, .., b)
bool tuple_or_paren_pat(Parser& p) {
  Parser::Marker m = p.start(NodeKind::TuplePat);
  if (!p.enter(Delimiter::Parenthesis)) return false;
  if (!p.at_end()) {
    bool rest = p.at_op("..") && p.peek(2) == kNone;
    if (!pattern(p)) return false;
    if (p.at_end()) {
      if (!rest) p.set_kind(m, NodeKind::ParenPat);  // `(..)` is a tuple
    } else if (!p.expect_punct(',') || !comma_patterns_until_end(p)) {
      return false;
    }
  }
  if (!p.leave()) return false;
  p.finish(m);
  return true;
}

// [a, b @ .., c]
bool slice_pat(Parser& p) {
  Parser::Marker m = p.start(NodeKind::SlicePat);
  if (!p.enter(Delimiter::Bracket) || !comma_patterns_until_end(p) || !p.leave()) return false;
  p.finish(m);
  return true;
}

// One field of a struct pattern: `a: p`, `0: p`, `ref mut a`, `box a`, `#[cfg(x)] a`
bool struct_pat_field(Parser& p) {
  Parser::Marker m = p.start(NodeKind::StructPatField);
  if (!outer_attrs(p)) return false;
  uint32_t colon = p.peek(1);
  bool named = colon != kNone && p.tokens().is_punct(colon, ':') &&
               !(p.tokens()[colon].spacing == Spacing::Joint && p.at_punct(':', 2));
  if ((p.at_any_ident() || p.at_literal()) && named) {
    if (p.at_any_ident()) {
      p.leaf_node(NodeKind::Name);
    } else {
      p.bump();  // tuple index
    }
    p.bump();
    if (!pattern(p)) return false;
  } else {
    p.eat_ident("box");
    p.eat_ident("ref");
    p.eat_ident("mut");
    if (!p.at_any_ident()) return p.expected("identifier");
    p.leaf_node(NodeKind::Name);
  }
  p.finish(m);
  return true;
}

// Attributes (if any) followed by `..`: the rest of a struct pattern.
bool at_struct_pat_rest(const Parser& p) {
  unsigned n = 0;
  while (p.at_punct('#', n) && p.at_open(Delimiter::Bracket, n + 1)) n += 2;
  return p.at_punct('.', n) && p.at_punct('.', n + 1) && !p.at_punct('=', n + 2);
}

// { a, b: (x, y), ref mut c, 0: d, .. }
bool struct_pat_fields(Parser& p) {
  if (!p.enter(Delimiter::Brace)) return false;
  while (!p.at_end()) {
    if (at_struct_pat_rest(p)) {
      if (!outer_attrs(p)) return false;
      p.bump_tokens(2);
      break;
    }
    if (!struct_pat_field(p)) return false;
    if (!p.at_end() && !p.expect_punct(',')) return false;
  }
  return p.leave();
}

// a::B  <T>::C  S(a, ..)  S { a, .. }  m!(..)
// Only a plain path (PathPat) may be the bound of a range.
bool path_pat(Parser& p, bool& can_be_bound) {
  Parser::Marker m = p.start(NodeKind::PathPat);
  can_be_bound = false;
  if (expr_detail::at_macro_call(p)) {
    p.set_kind(m, NodeKind::MacroPat);
    if (!expr_detail::macro_call(p)) return false;
  } else {
    if (p.at_punct('<') && !qualified_self(p)) return false;
    if (!path(p, PathStyle::Expr)) return false;
    if (p.at_open(Delimiter::Parenthesis)) {
      p.set_kind(m, NodeKind::TupleStructPat);
      if (!p.enter(Delimiter::Parenthesis) || !comma_patterns_until_end(p) || !p.leave()) {
        return false;
      }
    } else if (p.at_open(Delimiter::Brace)) {
      p.set_kind(m, NodeKind::StructPat);
      if (!struct_pat_fields(p)) return false;
    } else {
      can_be_bound = true;
    }
  }
  p.finish(m);
  return true;
}

// x  ref x  mut x  ref mut x  x @ Some(_)  rest @ ..
bool ident_pat(Parser& p) {
  Parser::Marker m = p.start(NodeKind::IdentPat);
  p.eat_ident("ref");
  p.eat_ident("mut");
  if (!p.at_any_ident()) return p.expected("identifier");
  p.leaf_node(NodeKind::Name);
  if (p.at_punct('@')) {
    p.bump();
    if (!pattern_no_top_alt(p)) return false;
  }
  p.finish(m);
  return true;
}

// A plain identifier that binds: not followed by what makes it a path.
bool at_binding_ident(const Parser& p) {
  if (!at_name(p)) return false;
  if (p.at_open(Delimiter::Parenthesis, 1) || p.at_open(Delimiter::Brace, 1)) return false;
  uint32_t next = p.peek(1);
  if (next == kNone) return true;
  const TokenBuffer& t = p.tokens();
  if (t.is_punct(next, ':') && t[next].spacing == Spacing::Joint && t.is_punct(next + 1, ':')) {
    return false;  // a::b
  }
  // MIN..=MAX: a path as the bound of a range
  if (t.is_punct(next, '.') && t[next].spacing == Spacing::Joint && t.is_punct(next + 1, '.')) {
    return false;
  }
  return !expr_detail::at_macro_call(p);
}

// &a  &mut a  &&a (two references, since `&&` arrives as two tokens)
bool ref_pat(Parser& p) {
  Parser::DepthGuard guard(p);
  if (!guard.ok()) return false;
  Parser::Marker m = p.start(NodeKind::RefPat);
  p.bump();
  p.eat_ident("mut");
  bool ignored = false;
  if (!pattern_without_range(p, ignored)) return false;
  p.finish(m);
  return true;
}

// An invisible group, as a declarative macro passes a `$p:pat` fragment.
bool invisible_group_pat(Parser& p) {
  Parser::Marker m = p.start(NodeKind::ParenPat);
  if (!p.enter(Delimiter::None) || !pattern(p) || !p.leave()) return false;
  p.finish(m);
  return true;
}

// box a  (unstable)
bool box_pat(Parser& p) {
  Parser::Marker m = p.start(NodeKind::BoxPat);
  p.bump();
  if (!pattern_no_top_alt(p)) return false;
  p.finish(m);
  return true;
}

// const { N + 1 }  (unstable)
bool const_block_pat(Parser& p) {
  Parser::Marker m = p.start(NodeKind::ConstBlockPat);
  p.bump();
  if (!block_expr(p)) return false;
  p.finish(m);
  return true;
}

// Every pattern but ranges and or-patterns. `can_be_bound` tells whether a
// range may follow (literals and paths are bounds).
bool pattern_without_range(Parser& p, bool& can_be_bound) {
  can_be_bound = false;
  if (p.at_ident("_")) {
    p.leaf_node(NodeKind::WildcardPat);
    return true;
  }
  if (at_literal_pat(p)) {
    can_be_bound = true;
    return literal_pat(p);
  }
  if (p.at_punct('&')) return ref_pat(p);
  if (p.at_open(Delimiter::Parenthesis)) return tuple_or_paren_pat(p);
  if (p.at_open(Delimiter::Bracket)) return slice_pat(p);
  if (p.at_open(Delimiter::None)) {
    can_be_bound = true;  // `$lo..=$hi` with literal or path fragments
    return invisible_group_pat(p);
  }
  if (p.at_ident("box")) return box_pat(p);
  if (p.at_ident("const") && p.at_open(Delimiter::Brace, 1)) return const_block_pat(p);
  if (p.at_ident("ref") || p.at_ident("mut") || at_binding_ident(p)) return ident_pat(p);
  if (at_pat_path_start(p)) return path_pat(p, can_be_bound);
  return p.expected("pattern");
}

// The id the next node will get: patterns other than ranges start their
// node before anything else.
NodeId next_node_id(const Parser& p) { return p.next_node_id(); }

// Everything but a top-level or-pattern; gives the finished node's id.
bool pattern_no_top_alt_id(Parser& p, NodeId& id) {
  Parser::DepthGuard guard(p);
  if (!guard.ok()) return false;
  id = next_node_id(p);
  if (unsigned len = range_pat_op_len(p)) {
    if (len == 2 && !at_range_bound(p, 2)) {
      p.leaf_node(NodeKind::RestPat, 2);  // [a, .., b]
      return true;
    }
    Parser::Marker m = p.start(NodeKind::RangePat);  // ..=b  ..b
    p.bump_tokens(len);
    if (!range_bound(p)) return false;
    p.finish(m);
    return true;
  }
  bool can_be_bound = false;
  if (!pattern_without_range(p, can_be_bound)) return false;
  unsigned len = can_be_bound ? range_pat_op_len(p) : 0;
  if (len != 0) {
    Parser::Marker m = p.precede(id, NodeKind::RangePat);  // a..=b  a...b  a..b  a..
    p.bump_tokens(len);
    if ((len == 3 || at_range_bound(p)) && !range_bound(p)) return false;
    id = p.finish(m);
  }
  return true;
}

}  // namespace
}  // namespace pattern_detail

bool pattern_no_range(Parser& p) {
  Parser::DepthGuard guard(p);
  if (!guard.ok()) return false;
  bool ignored = false;
  return pattern_detail::pattern_without_range(p, ignored);
}

bool range_pattern_end(Parser& p) { return pattern_detail::range_bound(p); }

// A | B  | A | B  (a leading `|` before a single alternative makes an OrPat
// too, so that the `|` belongs to a node)
bool pattern(Parser& p) {
  Parser::Marker m{kNone};
  if (p.at_punct('|')) {
    m = p.start(NodeKind::OrPat);
    p.bump();
  }
  NodeId first = kNone;
  if (!pattern_detail::pattern_no_top_alt_id(p, first)) return false;
  if (m.id == kNone && p.at_punct('|')) m = p.precede(first, NodeKind::OrPat);
  if (m.id == kNone) return true;
  while (p.eat_punct('|')) {
    if (!pattern_detail::pattern_no_top_alt_id(p, first)) return false;
  }
  p.finish(m);
  return true;
}

// Closure parameters, `@` subpatterns: 0..=9  'a'..='z'  ..=b  a..  ..  Some(x)
bool pattern_no_top_alt(Parser& p) {
  NodeId ignored = kNone;
  return pattern_detail::pattern_no_top_alt_id(p, ignored);
}

}  // namespace zarnik::syntax::grammar
