// Primary expressions: literals, paths, struct literals, macro invocations,
// parenthesised and tuple expressions, arrays, blocks, and the dispatch to
// control flow. Each takes the expression's node already open with its outer
// attributes parsed and gives it its kind.
#include "syntax/grammar_expressions_internal.h"

namespace zarnik::syntax::grammar {
namespace expr_detail {
namespace {

// A path can start an expression here: `a`, `::a`, `<T>::a`, `self`,
// `Self`, `super`, `crate`, `$crate`.
bool at_expr_path_start(const Parser& p) {
  if (p.at_op("::") || p.at_punct('<')) return true;
  if (at_name(p)) return true;
  return p.at_ident("self") || p.at_ident("Self") || p.at_ident("super") || p.at_ident("crate");
}

// Expressions separated by commas up to the end of the level, the last comma
// optional: a, b, c,
bool comma_exprs_until_end(Parser& p) {
  while (!p.at_end()) {
    if (!expr(p)) return false;
    if (!p.at_end() && !p.expect_punct(',')) return false;
  }
  return true;
}

// () (a) (a,) (a, b)
bool paren_or_tuple_expr(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::ParenExpr);
  if (!p.enter(Delimiter::Parenthesis)) return false;
  if (p.at_end()) {
    p.set_kind(m, NodeKind::TupleExpr);
  } else {
    if (!expr(p)) return false;
    if (!p.at_end()) {
      p.set_kind(m, NodeKind::TupleExpr);
      if (!p.expect_punct(',') || !comma_exprs_until_end(p)) return false;
    }
  }
  if (!p.leave()) return false;
  p.finish(m);
  return true;
}

// An invisible group, as a declarative macro passes an `$e:expr` fragment:
// a parenthesised expression whose delimiters print as nothing.
bool invisible_group_expr(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::ParenExpr);
  if (!p.enter(Delimiter::None) || !expr(p) || !p.leave()) return false;
  p.finish(m);
  return true;
}

// [] [a, b,] [x; N]
bool array_expr(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::ArrayExpr);
  if (!p.enter(Delimiter::Bracket)) return false;
  if (!p.at_end()) {
    if (!expr(p)) return false;
    if (p.eat_punct(';')) {
      if (!expr(p)) return false;
    } else if (!p.at_end()) {
      if (!p.expect_punct(',') || !comma_exprs_until_end(p)) return false;
    }
  }
  if (!p.leave()) return false;
  p.finish(m);
  return true;
}

// One field of a struct literal: `a`, `a: 1`, `0: x`, `#[cfg(x)] a`
bool struct_expr_field(Parser& p) {
  Parser::Marker m = p.start(NodeKind::StructExprField);
  if (!outer_attrs(p)) return false;
  if (p.at_any_ident()) {
    p.leaf_node(NodeKind::Name);
  } else if (p.at_literal()) {
    p.bump();  // a tuple index: S { 0: x }
  } else {
    return p.expected("identifier");
  }
  if (p.at_punct(':') && !p.at_op("::")) {
    p.bump();
    if (!expr(p)) return false;
  }
  p.finish(m);
  return true;
}

// The braces of a struct literal: { a, b: 1, ..base }  { 0: x }  { ..Default::default() }
bool struct_expr_fields(Parser& p) {
  if (!p.enter(Delimiter::Brace)) return false;
  while (!p.at_end()) {
    if (p.at_op("..") && !p.at_op("..=")) {
      p.bump_tokens(2);
      // `S { a, .. }` (default field values) has no base expression.
      if (!p.at_end() && !expr(p)) return false;
      break;
    }
    if (!struct_expr_field(p)) return false;
    if (!p.at_end() && !p.expect_punct(',')) return false;
  }
  return p.leave();
}

// a::b  Vec::<T>::new  <T as Tr>::f  S { a }  <T>::Assoc { }
bool path_expr(Parser& p, ExprRestrictions r, Parser::Marker m) {
  p.set_kind(m, NodeKind::PathExpr);
  if (p.at_punct('<') && !qualified_self(p)) return false;
  if (!path(p, PathStyle::Expr)) return false;
  if (p.at_open(Delimiter::Brace) && !r.no_struct) {
    p.set_kind(m, NodeKind::StructExpr);
    if (!struct_expr_fields(p)) return false;
  }
  p.finish(m);
  return true;
}

}  // namespace

bool primary_expr(Parser& p, ExprRestrictions r, Parser::Marker m, bool& block_like) {
  block_like = false;
  Text word = word_here(p);
  if (p.at_literal() || word == "true" || word == "false") {
    p.set_kind(m, NodeKind::LiteralExpr);
    p.bump();
    p.finish(m);
    return true;
  }
  if (word == "_") {
    p.set_kind(m, NodeKind::UnderscoreExpr);
    p.bump();
    p.finish(m);
    return true;
  }
  if (p.at_open(Delimiter::Parenthesis)) return paren_or_tuple_expr(p, m);
  if (p.at_open(Delimiter::Bracket)) return array_expr(p, m);
  // `$l: loop {}`: a label whose lifetime is in an invisible group.
  if (at_label(p)) return labeled_expr(p, m, block_like);
  if (p.at_open(Delimiter::None)) return invisible_group_expr(p, m);
  if (p.at_open(Delimiter::Brace)) {
    block_like = true;
    return block_after_attrs(p, m);
  }
  if (word == "if" || word == "match" || word == "loop" || word == "while" || word == "for") {
    block_like = true;
    if (word == "if") return if_expr(p, m);
    if (word == "match") return match_expr(p, m);
    if (word == "loop") return loop_expr(p, m);
    if (word == "while") return while_expr(p, m);
    return for_expr(p, m);
  }
  if ((word == "unsafe" || word == "const" || word == "try") && p.at_open(Delimiter::Brace, 1)) {
    block_like = true;
    return block_after_attrs(p, m);
  }
  if (word == "async" && (p.at_open(Delimiter::Brace, 1) ||
                          (p.at_ident("move", 1) && p.at_open(Delimiter::Brace, 2)))) {
    return block_after_attrs(p, m);  // async blocks are not block-like
  }
  if (at_macro_call(p)) {
    // m!(...) m![...] m!{...}; only the braced form is block-like.
    p.set_kind(m, NodeKind::MacroExpr);
    bool braces = false;
    if (!macro_call(p, &braces)) return false;
    block_like = braces;
    p.finish(m);
    return true;
  }
  if (at_expr_path_start(p)) return path_expr(p, r, m);
  return p.expected("expression");
}

bool at_macro_call(const Parser& p) {
  const TokenBuffer& t = p.tokens();
  uint32_t i = p.pos(), end = p.limit();
  auto colons = [&](uint32_t k) {
    return k + 1 < end && t.is_punct(k, ':') && t[k].spacing == Spacing::Joint &&
           t.is_punct(k + 1, ':');
  };
  if (colons(i)) i += 2;
  for (;;) {
    if (i >= end || t[i].kind != TokenKind::Ident) return false;
    ++i;
    if (!colons(i)) break;
    i += 2;
  }
  return i + 1 < end && t.is_punct(i, '!') && t[i + 1].kind == TokenKind::Open;
}

bool macro_call(Parser& p, bool* braces) {
  Parser::Marker m = p.start(NodeKind::MacroCall);
  // Any identifier may name a macro: `try!(..)` is common in 2015 code.
  if (!meta_path(p) || !p.expect_punct('!')) return false;
  if (braces) *braces = p.at_open(Delimiter::Brace);
  if (!delim_args(p)) return false;
  p.finish(m);
  return true;
}

bool label(Parser& p) {
  Parser::Marker m = p.start(NodeKind::Label);
  if (!lifetime(p) || !p.expect_punct(':')) return false;
  p.finish(m);
  return true;
}

bool at_label(const Parser& p) {
  unsigned trees = p.lifetime_trees();  // 1 for `$l`, an invisible group
  if (trees == 0) return false;
  // `'` `a` `:` but not `'a::`
  uint32_t colon = p.peek(trees);
  return colon != kNone && p.tokens().is_punct(colon, ':') &&
         !(p.tokens()[colon].spacing == Spacing::Joint && p.tokens().is_punct(colon + 1, ':'));
}

bool block_body(Parser& p) {
  if (!p.at_open(Delimiter::Brace)) return p.expected("`{`");
  return p.enter(Delimiter::Brace) && inner_attrs(p) && stmts_until_end(p) && p.leave();
}

// 'a: { }  unsafe { }  async move { }  const { }  try { }
bool block_after_attrs(Parser& p, Parser::Marker m, bool* is_async) {
  p.set_kind(m, NodeKind::BlockExpr);
  if (at_label(p) && !label(p)) return false;
  if (p.eat_ident("async")) {
    if (is_async) *is_async = true;
    p.eat_ident("move");
  } else if (!p.eat_ident("unsafe") && !p.eat_ident("const")) {
    p.eat_ident("try");
  }
  if (!block_body(p)) return false;
  p.finish(m);
  return true;
}

}  // namespace expr_detail

bool block_expr(Parser& p) {
  Parser::Marker m = p.start(NodeKind::BlockExpr);
  return expr_detail::block_after_attrs(p, m);
}

}  // namespace zarnik::syntax::grammar
