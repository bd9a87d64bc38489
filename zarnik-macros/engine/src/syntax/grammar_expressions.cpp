// Expressions: the entry points, binary operators by precedence climbing,
// prefix operators, closures and the postfix chain (calls, fields, methods,
// `?`, `.await`, indexing). Primary expressions live in
// grammar_expressions_primary.cpp, control flow in grammar_control_flow.cpp.
//
// Operators arrive as one-character punctuation tokens, so `<<=` is three
// tokens of which the first two are joint; Parser::at_op reads them.
// Operator chains of one precedence are parsed in a loop, so `a + a + ...`
// nests only in the tree, never on the stack; everything that does recurse
// (operands of prefix operators, parenthesised and block expressions, the
// right side of a binary operator) passes through a DepthGuard.

#include "syntax/grammar_expressions_internal.h"

namespace zarnik::syntax::grammar {
namespace expr_detail {
namespace {

enum class OpKind : uint8_t { Binary, Compare, Range, Cast };

struct BinOp {
  Text text;  // the operator as written
  Prec prec;
  OpKind kind;
  bool right_assoc;
};

// Longest first: `<<=` before `<<` before `<`.
constexpr BinOp kBinOps[] = {
    {"<<=", Prec::Assign, OpKind::Binary, true},   {">>=", Prec::Assign, OpKind::Binary, true},
    {"..=", Prec::Range, OpKind::Range, false},    {"..", Prec::Range, OpKind::Range, false},
    {"&&", Prec::And, OpKind::Binary, false},      {"||", Prec::Or, OpKind::Binary, false},
    {"==", Prec::Compare, OpKind::Compare, false}, {"!=", Prec::Compare, OpKind::Compare, false},
    {"<=", Prec::Compare, OpKind::Compare, false}, {">=", Prec::Compare, OpKind::Compare, false},
    {"<<", Prec::Shift, OpKind::Binary, false},    {">>", Prec::Shift, OpKind::Binary, false},
    {"+=", Prec::Assign, OpKind::Binary, true},    {"-=", Prec::Assign, OpKind::Binary, true},
    {"*=", Prec::Assign, OpKind::Binary, true},    {"/=", Prec::Assign, OpKind::Binary, true},
    {"%=", Prec::Assign, OpKind::Binary, true},    {"^=", Prec::Assign, OpKind::Binary, true},
    {"&=", Prec::Assign, OpKind::Binary, true},    {"|=", Prec::Assign, OpKind::Binary, true},
    {"<", Prec::Compare, OpKind::Compare, false},  {">", Prec::Compare, OpKind::Compare, false},
    {"+", Prec::Sum, OpKind::Binary, false},       {"-", Prec::Sum, OpKind::Binary, false},
    {"*", Prec::Product, OpKind::Binary, false},   {"/", Prec::Product, OpKind::Binary, false},
    {"%", Prec::Product, OpKind::Binary, false},   {"^", Prec::BitXor, OpKind::Binary, false},
    {"&", Prec::BitAnd, OpKind::Binary, false},    {"|", Prec::BitOr, OpKind::Binary, false},
    {"=", Prec::Assign, OpKind::Binary, true},
};
constexpr BinOp kCastOp = {"as", Prec::Cast, OpKind::Cast, false};

Prec next_prec(Prec p) { return static_cast<Prec>(static_cast<int>(p) + 1); }

ExprRestrictions without_stmt(ExprRestrictions r) {
  r.stmt = false;
  return r;
}

// The binary operator at the current token, if any. `=>` ends a match arm
// pattern or guard and is no operator.
const BinOp* binop_at(const Parser& p) {
  if (p.at_ident("as")) return &kCastOp;
  if (p.at_end() || p.tokens()[p.pos()].kind != TokenKind::Punct || p.at_op("=>")) {
    return nullptr;
  }
  char first = p.tokens().punct_of(p.pos());
  for (const BinOp& op : kBinOps) {
    if (op.text[0] == first && p.at_op(op.text)) return &op;
  }
  return nullptr;
}

// `..`, `..=`: the operator of a range (not `...`, which is no expression).
unsigned range_op_len(const Parser& p) {
  if (p.at_op("..=")) return 3;
  if (p.at_op("...")) return 0;
  return p.at_op("..") ? 2 : 0;
}

// Whether an expression follows a `..`: `x..` before `{` in a condition is
// a range from x followed by the block (`for i in 0.. {}`).
bool at_range_end(const Parser& p, ExprRestrictions r) {
  return can_begin_expr(p) && !(r.no_struct && p.at_open(Delimiter::Brace));
}

// `(` (Expr `,`)* `)`: f(a, b)
bool arg_list(Parser& p) {
  Parser::Marker m = p.start(NodeKind::ArgList);
  if (!p.enter(Delimiter::Parenthesis)) return false;
  while (!p.at_end()) {
    if (!expr(p)) return false;
    if (!p.at_end() && !p.expect_punct(',')) return false;
  }
  if (!p.leave()) return false;
  p.finish(m);
  return true;
}

// The operand of a prefix operator, with attributes of its own: -x, !#[a] x
bool prefix_operand(Parser& p, ExprRestrictions r);

// `-x` `!x` `*x` `&x` `&mut x` `&raw const x` `&raw mut x`; `&&x` is two
// borrows, since `&&` arrives as two tokens.
bool prefix_expr(Parser& p, ExprRestrictions r, Parser::Marker m) {
  if (p.at_punct('&')) {
    p.set_kind(m, NodeKind::RefExpr);
    p.bump();
    // `raw` is a keyword only before `const` or `mut`: `&raw` borrows `raw`.
    if (p.at_ident("raw") && (p.at_ident("const", 1) || p.at_ident("mut", 1))) {
      p.bump_tokens(2);
    } else {
      p.eat_ident("mut");
    }
  } else {
    p.set_kind(m, NodeKind::PrefixExpr);
    p.bump();
  }
  if (!prefix_operand(p, r)) return false;
  p.finish(m);
  return true;
}

// The words that may come before a closure's `|`, in their order.
constexpr Text kClosureWords[] = {"const", "static", "async", "move"};

// `|` or `||`, after optional `for<...>`, `const`, `static`, `async`, `move`.
bool at_closure_start(const Parser& p) {
  if (p.at_ident("for") && p.at_punct('<', 1)) return true;
  unsigned n = 0;
  for (Text word : kClosureWords) {
    if (p.at_ident(word, n)) ++n;
  }
  return p.at_punct('|', n);
}

// for<'a> static async move |x: T, (a, b)| -> R { body }   |x| x + 1   || ()
bool closure_expr(Parser& p, ExprRestrictions r, Parser::Marker m) {
  p.set_kind(m, NodeKind::ClosureExpr);
  if (!for_binder_opt(p)) return false;
  for (Text word : kClosureWords) p.eat_ident(word);
  if (!param_list(p, ParamStyle::Closure)) return false;
  if (p.at_op("->")) {
    // With a return type the body must be a block.
    if (!ret_type_opt(p)) return false;
    if (!p.at_open(Delimiter::Brace)) return p.expected("`{`");
    if (!block_expr(p)) return false;
  } else if (!expr_bp(p, r, Prec::Lowest, nullptr, nullptr)) {
    return false;
  }
  p.finish(m);
  return true;
}

// `.await` `.field` `.0` `.method::<T>(args)`; the dot is at pos.
bool dot_suffix(Parser& p, NodeId& id) {
  Parser::Marker m = p.precede(id, NodeKind::FieldExpr);
  p.bump();
  if (p.at_ident("await")) {
    p.set_kind(m, NodeKind::AwaitExpr);
    p.bump();
  } else if (p.at_any_ident()) {
    p.leaf_node(NodeKind::Name);
    bool turbofish = p.at_op("::");
    if (turbofish && !generic_args(p)) return false;
    if (p.at_open(Delimiter::Parenthesis)) {
      p.set_kind(m, NodeKind::MethodCallExpr);
      if (!arg_list(p)) return false;
    } else if (turbofish) {
      return p.expected("`(`");
    }
  } else if (p.at_literal() && p.tokens().text_of(p.pos())[0] >= '0' &&
             p.tokens().text_of(p.pos())[0] <= '9') {
    // A tuple index. `x.0.1` arrives with the float literal `0.1`: one
    // FieldExpr holds both indices (see node_kinds.def).
    if (p.tokens().text_of(p.pos()).find('.') != Text::npos) {
      p.set_flag(m, kFlagNestedTupleIndex);
    }
    p.bump();
  } else {
    return p.expected("identifier");
  }
  id = p.finish(m);
  return true;
}

// The postfix chain after a primary expression: x.f(a)[i]?.await.0
// In statement position a block-like expression ends the statement unless a
// `.` or `?` follows: `match x {}.len()` goes on, `{ 1 } - 1` does not.
bool postfix_chain(Parser& p, ExprRestrictions r, NodeId id, bool block_like, ExprResult& out) {
  for (;;) {
    bool at_dot = p.at_punct('.') && !p.at_op("..");
    if (r.stmt && block_like && !at_dot && !p.at_punct('?')) {
      out = ExprResult{id, true};
      return true;
    }
    if (p.at_punct('?')) {
      Parser::Marker m = p.precede(id, NodeKind::TryExpr);
      p.bump();
      id = p.finish(m);
    } else if (at_dot) {
      if (!dot_suffix(p, id)) return false;
    } else if (p.at_open(Delimiter::Parenthesis)) {
      Parser::Marker m = p.precede(id, NodeKind::CallExpr);
      if (!arg_list(p)) return false;
      id = p.finish(m);
    } else if (p.at_open(Delimiter::Bracket)) {
      Parser::Marker m = p.precede(id, NodeKind::IndexExpr);
      if (!p.enter(Delimiter::Bracket) || !expr(p) || !p.leave()) return false;
      id = p.finish(m);
    } else {
      break;
    }
    block_like = false;
  }
  out = ExprResult{id, false};
  return true;
}

// One operand of the binary operators, its node `m` open with attributes
// parsed: a prefix operator, `let`, a closure, a jump, or a primary
// expression with its postfix chain.
bool operand(Parser& p, ExprRestrictions r, Parser::Marker m, ExprResult& out) {
  ExprRestrictions inner = without_stmt(r);
  out = ExprResult{m.id, false};
  if (p.at_punct('-') || p.at_punct('!') || p.at_punct('*') || p.at_punct('&')) {
    return prefix_expr(p, inner, m);
  }
  Text word = word_here(p);
  if (word == "let") return let_expr(p, inner, m);
  if (at_closure_start(p)) return closure_expr(p, inner, m);
  if (word == "return") return keyword_value_expr(p, inner, m, NodeKind::ReturnExpr, false);
  if (word == "yield") return keyword_value_expr(p, inner, m, NodeKind::YieldExpr, false);
  if (word == "become") return keyword_value_expr(p, inner, m, NodeKind::BecomeExpr, true);
  if (word == "break") return break_expr(p, inner, m);
  if (word == "continue") return continue_expr(p, m);
  bool block_like = false;
  if (!primary_expr(p, r, m, block_like)) return false;
  return postfix_chain(p, r, m.id, block_like, out);
}

bool prefix_operand(Parser& p, ExprRestrictions r) {
  Parser::DepthGuard guard(p);
  if (!guard.ok()) return false;
  Parser::Marker m = p.start(NodeKind::PathExpr);
  if (!outer_attrs(p)) return false;
  ExprResult ignored;
  return operand(p, r, m, ignored);
}

// `..` `..x` `..=x`: a range without a start. Like the compiler, the range
// is the whole expression at this level: `..a == b` is `..(a == b)`.
bool prefix_range(Parser& p, ExprRestrictions r, Parser::Marker m, unsigned op_len) {
  p.set_kind(m, NodeKind::RangeExpr);
  p.bump_tokens(op_len);
  if (op_len == 3 || at_range_end(p, r)) {
    if (!expr_bp(p, r, Prec::Or, nullptr, nullptr)) return false;
  }
  p.finish(m);
  return true;
}

}  // namespace

bool expr_bp(Parser& p, ExprRestrictions r, Prec min, const Parser::Marker* started,
             ExprResult* out) {
  Parser::DepthGuard guard(p);
  if (!guard.ok()) return false;
  Parser::Marker m = started ? *started : p.start(NodeKind::PathExpr);
  if (!started && !outer_attrs(p)) return false;
  ExprRestrictions inner = without_stmt(r);
  ExprResult lhs;
  if (unsigned len = range_op_len(p)) {
    if (!prefix_range(p, inner, m, len)) return false;
    if (out) *out = ExprResult{m.id, false};
    return true;
  }
  if (!operand(p, r, m, lhs)) return false;
  bool after_compare = false;
  while (!lhs.complete) {
    const BinOp* op = binop_at(p);
    if (op == nullptr || op->prec < min) break;
    if (op->kind == OpKind::Compare && after_compare) {
      return p.fail_here("comparison operators cannot be chained");
    }
    after_compare = op->kind == OpKind::Compare;
    NodeKind kind = op->kind == OpKind::Cast    ? NodeKind::CastExpr
                    : op->kind == OpKind::Range ? NodeKind::RangeExpr
                                                : NodeKind::BinaryExpr;
    Parser::Marker node = p.precede(lhs.id, kind);
    if (op->kind == OpKind::Cast) {
      p.bump();
      if (!type_no_bounds(p)) return false;
    } else if (op->kind == OpKind::Range) {
      p.bump_tokens(static_cast<unsigned>(op->text.size));
      bool needs_end = op->text.size == 3;
      if ((needs_end || at_range_end(p, inner)) && !expr_bp(p, inner, Prec::Or, nullptr, nullptr)) {
        return false;
      }
    } else {
      p.bump_tokens(static_cast<unsigned>(op->text.size));
      Prec rhs_min = op->right_assoc ? op->prec : next_prec(op->prec);
      if (!expr_bp(p, inner, rhs_min, nullptr, nullptr)) return false;
    }
    lhs.id = p.finish(node);
    // A range does not chain: `a..b..c` needs parentheses.
    if (op->kind == OpKind::Range) break;
  }
  if (out) *out = lhs;
  return true;
}

Text word_here(const Parser& p) {
  return !p.at_end() && p.tokens()[p.pos()].kind == TokenKind::Ident ? p.tokens().text_of(p.pos())
                                                                     : Text();
}

bool can_begin_expr(const Parser& p) {
  uint32_t i = p.peek();
  if (i == kNone) return false;
  const TokenBuffer& t = p.tokens();
  switch (t[i].kind) {
    case TokenKind::Literal:
    case TokenKind::Open:
      return true;
    case TokenKind::Close:
      return false;
    case TokenKind::Ident: {
      Text s = t.text_of(i);
      if (!is_keyword(s)) return true;
      static constexpr Text kStarters[] = {
          "self", "Self",   "super", "crate",    "true",  "false",  "if",     "match",
          "loop", "while",  "for",   "unsafe",   "async", "move",   "static", "const",
          "let",  "return", "break", "continue", "yield", "become", "try",    "gen"};
      for (Text k : kStarters) {
        if (s == k) return true;
      }
      return s == "await" || s == "dyn";  // names in edition 2015
    }
    case TokenKind::Punct:
      switch (t.punct_of(i)) {
        case '-':
        case '!':
        case '*':
        case '&':
        case '|':
        case '<':
        case '#':
        case '\'':
          return true;
        case '.':
          return p.at_op("..");
        case ':':
          return p.at_op("::");
        default:
          return false;
      }
  }
  return false;
}

}  // namespace expr_detail

using expr_detail::ExprResult;
using expr_detail::Prec;

bool expr(Parser& p, ExprRestrictions r) {
  return expr_detail::expr_bp(p, r, Prec::Lowest, nullptr, nullptr);
}

// `1`, `-1`, `true`, `-1.5`: a const generic argument or the like; `$e`
// and `-$e` (an invisible group from a macro, holding any expression) give
// a ParenExpr for the group.
bool literal_or_negative(Parser& p) {
  Parser::Marker neg{kNone};
  if (p.at_punct('-')) {
    neg = p.start(NodeKind::PrefixExpr);
    p.bump();
  }
  if (p.at_open(Delimiter::None)) {
    Parser::Marker group = p.start(NodeKind::ParenExpr);
    if (!p.enter(Delimiter::None) || !expr(p) || !p.leave()) return false;
    p.finish(group);
  } else if (!p.at_literal() && !p.at_ident("true") && !p.at_ident("false")) {
    return p.expected("literal");
  } else {
    p.leaf_node(NodeKind::LiteralExpr);
  }
  if (neg.id != kNone) p.finish(neg);
  return true;
}

}  // namespace zarnik::syntax::grammar
