// Statements: `let` (with `else`), items inside blocks, expression
// statements with the block-like rule, and empty statements. A statement's
// outer attributes are parsed before it is known what they belong to; the
// node they were parsed into becomes the let statement, the item, or the
// leftmost operand of the expression. A declarative macro's `$s:stmt`,
// `$i:item` and `$e:expr` arrive in invisible groups (Delimiter::None); each
// is a whole statement that needs no `;` after it.
#include "syntax/grammar_expressions_internal.h"

namespace zarnik::syntax::grammar {
namespace stmt_detail {
namespace {

// Whether an item starts here, after the statement's attributes. Macro
// invocations are expression statements, as are blocks and closures that
// begin with a word that could also begin an item.
bool at_stmt_item(const Parser& p) {
  if (expr_detail::at_macro_call(p)) return false;
  if (p.at_ident("unsafe") && p.at_open(Delimiter::Brace, 1)) return false;  // unsafe { }
  if (p.at_ident("async") &&
      (p.at_open(Delimiter::Brace, 1) || p.at_ident("move", 1) || p.at_punct('|', 1))) {
    return false;  // async { }  async move { }  async || x
  }
  if (p.at_ident("const") &&
      (p.at_open(Delimiter::Brace, 1) || p.at_punct('|', 1) || p.at_ident("move", 1))) {
    return false;  // const { }
  }
  if (p.at_ident("static") &&
      (p.at_punct('|', 1) || p.at_ident("move", 1) || p.at_ident("async", 1))) {
    return false;  // static || yield
  }
  if (p.at_ident("crate") && p.at_punct(':', 1)) return false;  // crate::f()
  return at_item_start(p);
}

// `let` and what follows up to the `;`: x  (a, b): (u8, u8) = t
bool let_rest(Parser& p) {
  p.bump();  // `let`
  if (!pattern(p)) return false;
  if (p.at_punct(':') && !p.at_op("::")) {
    p.bump();
    if (!type(p)) return false;
  }
  if (p.eat_punct('=')) {
    if (!expr(p)) return false;
    if (p.eat_ident("else") && !block_expr(p)) return false;
  }
  return true;
}

// let x;  let (a, b): (u8, u8) = t;  let Some(x) = y else { return };
// The node `m` is open with the attributes parsed.
bool let_stmt(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::LetStmt);
  if (!let_rest(p) || !p.expect_punct(';')) return false;
  p.finish(m);
  return true;
}

// An invisible group whose contents (after their attributes) begin with
// `let`: a macro's `$s:stmt`.
bool at_invisible_let(const Parser& p) {
  uint32_t open = p.peek();
  Tree scratch(p.tokens());
  Parser inside(p.tokens(), open + 1, p.tokens()[open].partner, scratch);
  unsigned n = 0;
  while (inside.at_punct('#', n) && inside.at_open(Delimiter::Bracket, n + 1)) n += 2;
  return inside.at_ident("let", n);
}

// `$s` holding `let x = 1`: a LetStmt that owns the group's delimiters and
// the `;` after the group, if one follows.
bool invisible_let_stmt(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::LetStmt);
  if (!p.enter(Delimiter::None) || !outer_attrs(p) || !let_rest(p)) return false;
  p.eat_punct(';');
  if (!p.leave()) return false;
  p.eat_punct(';');
  p.finish(m);
  return true;
}

// `$i` holding an item: an ItemStmt that owns the group's delimiters (and
// the attributes written before the group); the item is inside.
bool invisible_item_stmt(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::ItemStmt);
  if (!p.enter(Delimiter::None) || !item(p) || !p.leave()) return false;
  p.finish(m);
  return true;
}

// x = 1;  f()  (the block's value)  if a { } else { }  m! { }  { 1 }.max(2);
// A block-like expression needs no `;` and ends the statement where it
// ends: `{ 1 } - 1` is a block, then the statement `-1`.
bool expr_stmt(Parser& p, Parser::Marker m) {
  ExprRestrictions r;
  r.stmt = true;
  // `$s` or `$e` alone, no `;` after it: the group is a whole statement.
  uint32_t group_end = p.at_open(Delimiter::None) ? p.tokens().tree_end(p.pos()) : kNone;
  expr_detail::ExprResult e;
  if (!expr_detail::expr_bp(p, r, expr_detail::Prec::Lowest, &m, &e)) return false;
  Parser::Marker s = p.precede(e.id, NodeKind::ExprStmt);
  if (!p.eat_punct(';')) {
    if (e.complete || p.pos() == group_end) {
      p.set_flag(s, kFlagBlockLike);
    } else if (!p.at_end()) {
      return p.expected("`;`");
    }
  }
  p.finish(s);
  return true;
}

}  // namespace
}  // namespace stmt_detail

bool stmt(Parser& p) {
  if (p.at_punct(';')) {
    p.leaf_node(NodeKind::EmptyStmt);
    return true;
  }
  uint32_t start = p.pos();
  Parser::Marker m = p.start(NodeKind::ExprStmt);
  if (!outer_attrs(p)) return false;
  if (p.at_ident("let")) return stmt_detail::let_stmt(p, m);
  if (p.at_open(Delimiter::None) && !at_invisible_visibility(p)) {
    if (stmt_detail::at_invisible_let(p)) return stmt_detail::invisible_let_stmt(p, m);
    if (at_item_start(p)) return stmt_detail::invisible_item_stmt(p, m);
  }
  if (stmt_detail::at_stmt_item(p)) {
    if (!item_after_attrs(p, m)) return false;
    p.finish(p.precede(m.id, NodeKind::ItemStmt));
    return true;
  }
  if (p.pos() != start && (p.at_end() || p.at_punct(';'))) {
    return p.fail_here("expected statement after outer attribute");
  }
  return stmt_detail::expr_stmt(p, m);
}

bool stmts_until_end(Parser& p) {
  while (!p.at_end()) {
    if (!stmt(p)) return false;
  }
  return true;
}

}  // namespace zarnik::syntax::grammar
