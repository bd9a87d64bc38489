// The productions of the grammar, one function each, split by area into the
// grammar_*.cpp files named below. Every function parses at the parser's
// position, adds its nodes to the tree and returns false once an error is
// recorded. "_opt" productions may consume nothing.
#pragma once

#include "syntax/parser.h"

namespace zarnik::syntax::grammar {

// ---- grammar_attributes.cpp --------------------------------------------------
bool outer_attrs(Parser& p);  // `#[...]`*
bool inner_attrs(Parser& p);  // `#![...]`*
bool attr(Parser& p);         // one attribute, outer or inner
bool delim_args(Parser& p);   // one delimited group, kept unparsed
bool meta(Parser& p);         // Path (DelimArgs | `= Expr`)?
bool meta_list(Parser& p);    // Meta (`,` Meta)* `,`?  up to the end of the level
// The path of an attribute or meta item: like a module path, but any
// identifier, keywords included, may be a segment (`#[serde(crate = "..")]`).
bool meta_path(Parser& p);

// ---- grammar_paths.cpp -------------------------------------------------------
enum class PathStyle : uint8_t {
  Type,  // `Vec<T>`, `Fn(A) -> B`: generic arguments without `::`
  Expr,  // `Vec::<T>`: generic arguments only after `::`
  Mod,   // `a::b::c`: no generic arguments (visibilities, use trees, macros)
};
bool path(Parser& p, PathStyle style);
bool qualified_self(Parser& p);  // `<` Type (`as` Path)? `>`
bool generic_args(Parser& p);    // `::`? `<` ... `>`
// A Path can start here (`::a`, `a`, `self`, `crate`...); a qualified path
// (`<T>::a`) is not counted: it starts with qualified_self.
bool at_path_start(const Parser& p);
// Look-ahead by token trees, as Parser::peek counts them.
bool at_path_sep(const Parser& p, unsigned n = 0);  // `::` (joint `:` then `:`)
// An identifier that is no keyword (`async`, `await`, `dyn`, `try` and `gen`
// count: they are names before the editions that reserve them), nor `_`.
bool at_name(const Parser& p, unsigned n = 0);
bool at_segment_ident(const Parser& p, unsigned n = 0);  // a name, `self`, `Self`, `super`, `crate`
// The number of token trees of the `<...>` that starts n trees ahead, or 0
// when it does not close at this level or nests more than 64 deep (the `>`
// of `->` inside does not close it).
unsigned angle_span(const Parser& p, unsigned n);
bool name(Parser& p);       // one Name node: an identifier that is no keyword
bool const_arg(Parser& p);  // ConstArg: `{ N + 1 }`, `3`, `-1`, `true`, or a path `N`
// The id of the node that finished last under the innermost open node (to
// wrap it with Parser::precede once the next token has told what it is).
inline NodeId last_child(const Parser& p) { return p.last_child(); }

// ---- grammar_types.cpp -------------------------------------------------------
bool type(Parser& p);
bool type_no_bounds(Parser& p);  // where a bare `+` would be ambiguous (`&T`, `as T`)
bool type_bound_list(Parser& p);
bool type_bound(Parser& p);              // TypeBound or UseBound
bool ret_type_opt(Parser& p);            // (`->` Type)?
bool ret_type_no_bounds_opt(Parser& p);  // (`->` TypeNoBounds)?  fn pointers, `Fn(A) -> B`
bool at_type_start(const Parser& p);
bool at_bound_start(const Parser& p);  // a TypeBound or UseBound can start here

// ---- grammar_generics.cpp ----------------------------------------------------
bool lifetime(Parser& p);
bool generic_params_opt(Parser& p);
bool where_clause_opt(Parser& p);
bool where_pred(Parser& p);
bool for_binder_opt(Parser& p);
bool generic_params(Parser& p);  // `<` ... `>`, possibly `<>`

// ---- grammar_items.cpp -------------------------------------------------------
bool visibility_opt(Parser& p);
// An invisible group (Delimiter::None) n trees ahead that holds exactly a
// visibility, or nothing: a declarative macro's `$v:vis`.
bool at_invisible_visibility(const Parser& p, unsigned n = 0);
// Outer attributes, then an invisible group that is no visibility: in an
// item list, a macro's `$i:item` (item() reads it).
bool at_invisible_item(const Parser& p);
// After attributes: can an item start here? Contextual keywords count only
// where they introduce an item (`union U`, `auto trait`, `default fn`,
// `safe fn`, `macro_rules! m`), and `unsafe {`, `const {`, `async {`,
// `async move`, `static ||` are expressions. Macro invocations other than
// `macro_rules!` are not counted: in a block they are statements or
// expressions (item_after_attrs parses them in item lists). An invisible
// group counts when it holds a visibility (`$v struct S;`) or its contents
// start an item (`$i:item`).
bool at_item_start(const Parser& p);
bool item(Parser& p);  // attributes included
// An item whose outer attributes were already parsed into the open node `m`
// (statements do this before they know what they hold); sets m's kind.
// It finishes `m` too (a second Parser::finish of it does nothing).
bool item_after_attrs(Parser& p, Parser::Marker m);
bool items_until_end(Parser& p);  // Item* up to the end of the level
enum class ParamStyle : uint8_t { Fn, FnPtr, Closure };
bool param_list(Parser& p, ParamStyle style);
bool abi(Parser& p);  // `extern` "C"?

// ---- grammar_patterns.cpp ----------------------------------------------------
bool pattern(Parser& p);             // top level: or-patterns with a leading `|`
bool pattern_no_top_alt(Parser& p);  // closure parameters, `let` in 2015 style
bool pattern_no_range(Parser& p);    // neither range nor or-pattern: a range's start
bool range_pattern_end(Parser& p);   // what follows `..=`: a literal or a path

// ---- grammar_expressions.cpp -------------------------------------------------
struct ExprRestrictions {
  bool no_struct = false;  // `if x {}`: a path followed by `{` is not a struct literal
  bool stmt = false;       // statement position: block-like expressions end early
};
bool expr(Parser& p, ExprRestrictions r = {});
bool block_expr(Parser& p);           // `{` ... `}` with optional label and modifiers
bool literal_or_negative(Parser& p);  // in const arguments and patterns

// ---- grammar_statements.cpp --------------------------------------------------
bool stmt(Parser& p);
bool stmts_until_end(Parser& p);  // Stmt* up to the end of the level

}  // namespace zarnik::syntax::grammar
