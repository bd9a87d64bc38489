// Control-flow expressions: `if` chains, `let` conditions, `match`, loops
// with their labels, and the jumps (`break`, `continue`, `return`, `yield`,
// `become`). Conditions, scrutinees and `for` iterators are parsed with
// ExprRestrictions::no_struct, since their `{` opens the body.
#include "syntax/grammar_expressions_internal.h"

namespace zarnik::syntax::grammar {
namespace expr_detail {
namespace {

ExprRestrictions condition_restrictions() {
  ExprRestrictions r;
  r.no_struct = true;
  return r;
}

// if a {}  if let Some(x) = y && x > 0 {}   (the `if` at pos)
bool if_head(Parser& p) {
  p.bump();
  return expr(p, condition_restrictions()) && block_expr(p);
}

// A guard after an arm's pattern: `if x > 0`, `if let Some(y) = x`
bool match_guard(Parser& p) {
  Parser::Marker m = p.start(NodeKind::MatchGuard);
  p.bump();
  if (!expr(p)) return false;
  p.finish(m);
  return true;
}

// #[cfg(x)] | A | B if c => expr,   P => { block }   P => if a { } else { }
// After a block-like body the comma is optional, and after a body that is
// one invisible group (a macro's `$b:block` or `$e:expr`).
bool match_arm(Parser& p) {
  Parser::Marker m = p.start(NodeKind::MatchArm);
  if (!outer_attrs(p) || !pattern(p)) return false;
  if (p.at_ident("if") && !match_guard(p)) return false;
  if (!p.expect_op("=>")) return false;
  ExprRestrictions r;
  r.stmt = true;
  ExprResult body;
  uint32_t group_end = p.at_open(Delimiter::None) ? p.tokens().tree_end(p.pos()) : kNone;
  if (!expr_bp(p, r, Prec::Lowest, nullptr, &body)) return false;
  bool complete = body.complete || p.pos() == group_end;
  if (!p.eat_punct(',') && !complete && !p.at_end()) return p.expected("`,`");
  p.finish(m);
  return true;
}

}  // namespace

// if a { } else if b { } else { }
// An `else if` chain nests in the tree but is read in a loop: each nested
// IfExpr stays open until the chain ends, where they all end together.
bool if_expr(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::IfExpr);
  if (!if_head(p)) return false;
  while (p.eat_ident("else")) {
    if (p.at_ident("if")) {
      p.start(NodeKind::IfExpr);
      if (!if_head(p)) return false;
      continue;
    }
    if (!p.at_open(Delimiter::Brace)) return p.expected("`{`");
    if (!block_expr(p)) return false;
    break;
  }
  p.finish(m);
  return true;
}

// match x { #![attr] A => 1, B | C if d => {} }
bool match_expr(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::MatchExpr);
  p.bump();
  if (!expr(p, condition_restrictions())) return false;
  if (!p.at_open(Delimiter::Brace)) return p.expected("`{`");
  if (!p.enter(Delimiter::Brace) || !inner_attrs(p)) return false;
  while (!p.at_end()) {
    if (!match_arm(p)) return false;
  }
  if (!p.leave()) return false;
  p.finish(m);
  return true;
}

// loop { }
bool loop_expr(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::LoopExpr);
  p.bump();
  if (!block_expr(p)) return false;
  p.finish(m);
  return true;
}

// while x < 10 { }   while let Some(x) = it.next() { }
bool while_expr(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::WhileExpr);
  p.bump();
  if (!expr(p, condition_restrictions()) || !block_expr(p)) return false;
  p.finish(m);
  return true;
}

// for (i, x) in v.iter().enumerate() { }
bool for_expr(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::ForExpr);
  p.bump();
  if (!pattern(p) || !p.expect_ident("in")) return false;
  if (!expr(p, condition_restrictions()) || !block_expr(p)) return false;
  p.finish(m);
  return true;
}

// 'outer: loop { }  'a: while c { }  'a: for x in y { }  'a: { }
bool labeled_expr(Parser& p, Parser::Marker m, bool& block_like) {
  block_like = true;
  // After `'a` `:` (`$l` `:` when the lifetime is in an invisible group).
  if (p.at_open(Delimiter::Brace, p.lifetime_trees() + 1)) return block_after_attrs(p, m);
  if (!label(p)) return false;
  if (p.at_ident("loop")) return loop_expr(p, m);
  if (p.at_ident("while")) return while_expr(p, m);
  if (p.at_ident("for")) return for_expr(p, m);
  return p.expected("`while`, `for`, `loop` or `{` after a label");
}

// break  break 'a  break value  break 'a value  break 'a: loop { }
bool break_expr(Parser& p, ExprRestrictions r, Parser::Marker m) {
  p.set_kind(m, NodeKind::BreakExpr);
  p.bump();
  // A lifetime followed by `:` is the label of a loop given as the value.
  if (p.at_lifetime() && !at_label(p) && !lifetime(p)) return false;
  if (can_begin_expr(p) && !(r.no_struct && p.at_open(Delimiter::Brace))) {
    if (!expr_bp(p, r, Prec::Lowest, nullptr, nullptr)) return false;
  }
  p.finish(m);
  return true;
}

// continue  continue 'outer
bool continue_expr(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::ContinueExpr);
  p.bump();
  if (p.at_lifetime() && !lifetime(p)) return false;
  p.finish(m);
  return true;
}

// return  return x  yield x  become f(x)
bool keyword_value_expr(Parser& p, ExprRestrictions r, Parser::Marker m, NodeKind kind,
                        bool value_required) {
  p.set_kind(m, kind);
  p.bump();
  if (value_required || (can_begin_expr(p) && !(r.no_struct && p.at_open(Delimiter::Brace)))) {
    if (!expr_bp(p, r, Prec::Lowest, nullptr, nullptr)) return false;
  }
  p.finish(m);
  return true;
}

// let Some(x) = y   in a condition; the scrutinee binds tighter than `&&`,
// so `let A = b && c` is `(let A = b) && c`.
bool let_expr(Parser& p, ExprRestrictions r, Parser::Marker m) {
  p.set_kind(m, NodeKind::LetExpr);
  p.bump();
  if (!pattern(p) || !p.expect_punct('=')) return false;
  if (!expr_bp(p, r, Prec::Compare, nullptr, nullptr)) return false;
  p.finish(m);
  return true;
}

}  // namespace expr_detail
}  // namespace zarnik::syntax::grammar
