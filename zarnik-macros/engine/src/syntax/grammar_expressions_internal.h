// What the expression grammar files (grammar_expressions.cpp,
// grammar_expressions_primary.cpp, grammar_control_flow.cpp) share with each
// other and with the statement grammar; not for other users of the parser.
#pragma once

#include "syntax/grammar.h"

namespace zarnik::syntax::grammar::expr_detail {

// Binding power of binary operators, weakest first (the Reference's table).
enum class Prec : uint8_t {
  Lowest,
  Assign,   // `=` `+=` ... (right to left)
  Range,    // `..` `..=` (need parentheses to chain)
  Or,       // `||`
  And,      // `&&`
  Compare,  // `==` `<` ... (need parentheses to chain)
  BitOr,
  BitXor,
  BitAnd,
  Shift,
  Sum,
  Product,
  Cast,  // `as`
};

// The finished node of an expression, and whether it is a block-like
// expression that ends a statement (or a match arm) where it stands.
struct ExprResult {
  NodeId id = kNone;
  bool complete = false;
};

// An expression of binding power `min` or stronger. `started` is a node the
// caller already opened at the expression's start with its outer attributes
// parsed (statements do this before they know what follows); it becomes the
// leftmost operand. Otherwise the expression opens its own.
bool expr_bp(Parser& p, ExprRestrictions r, Prec min, const Parser::Marker* started,
             ExprResult* out);

// A primary expression whose node `m` is open with its attributes parsed:
// sets m's kind and finishes it. `block_like` tells whether it is one of the
// expressions that end a statement: blocks (not async ones), `if`, `match`,
// loops, and macro invocations in braces.
bool primary_expr(Parser& p, ExprRestrictions r, Parser::Marker m, bool& block_like);

// The text of the identifier at pos, or empty: one look at the token where
// a production tells many keywords apart.
Text word_here(const Parser& p);

// Can the current token start an expression (the value of `return`,
// `break`, or the end of a range)?
bool can_begin_expr(const Parser& p);
// A macro invocation starts here: a simple path, `!`, then a group
// (`a::m!(..)`; not `a != b`, not `macro_rules! name`).
bool at_macro_call(const Parser& p);
// MacroCall: Path `!` DelimArgs. Tells whether the arguments are in braces.
bool macro_call(Parser& p, bool* braces = nullptr);
// `'a` `:` — a label before a loop or a block.
bool at_label(const Parser& p);
// `'a:`.
bool label(Parser& p);

// `{` Attr(inner)* Stmt* `}`: the braces of a block, inside its open node.
bool block_body(Parser& p);
// A block whose node `m` is open with its attributes parsed: label,
// modifiers (`unsafe`, `async move`, `const`, `try`) and body. Sets
// `is_async` for async blocks, which are not block-like.
bool block_after_attrs(Parser& p, Parser::Marker m, bool* is_async = nullptr);

// Control flow, each with its node `m` open and attributes (and a label,
// where allowed) already parsed.
bool if_expr(Parser& p, Parser::Marker m);
bool match_expr(Parser& p, Parser::Marker m);
bool loop_expr(Parser& p, Parser::Marker m);
bool while_expr(Parser& p, Parser::Marker m);
bool for_expr(Parser& p, Parser::Marker m);
bool labeled_expr(Parser& p, Parser::Marker m, bool& block_like);
bool break_expr(Parser& p, ExprRestrictions r, Parser::Marker m);
bool continue_expr(Parser& p, Parser::Marker m);
// `return`, `yield` and `become`: a keyword and an expression.
bool keyword_value_expr(Parser& p, ExprRestrictions r, Parser::Marker m, NodeKind kind,
                        bool value_required);
bool let_expr(Parser& p, ExprRestrictions r, Parser::Marker m);

}  // namespace zarnik::syntax::grammar::expr_detail
