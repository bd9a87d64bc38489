// The productions of the grammar, one function each, split by area into the
// grammar_*.cpp files named below. Every function parses at the parser's
// position, adds its nodes to the tree and returns false once an error is
// recorded. "_opt" productions may consume nothing.
#pragma once

#include "syntax/parser.h"

namespace zarnik::syntax::grammar {

// ---- grammar_attributes.cpp --------------------------------------------------
bool outer_attrs(Parser& p);   // `#[...]`*
bool inner_attrs(Parser& p);   // `#![...]`*
bool attr(Parser& p);          // one attribute, outer or inner
bool delim_args(Parser& p);    // one delimited group, kept unparsed
bool meta(Parser& p);          // Path (DelimArgs | `= Expr`)?
bool meta_list(Parser& p);     // Meta (`,` Meta)* `,`?  up to the end of the level

// ---- grammar_paths.cpp -------------------------------------------------------
enum class PathStyle : uint8_t {
  Type,  // `Vec<T>`, `Fn(A) -> B`: generic arguments without `::`
  Expr,  // `Vec::<T>`: generic arguments only after `::`
  Mod,   // `a::b::c`: no generic arguments (visibilities, use trees, macros)
};
bool path(Parser& p, PathStyle style);
bool qualified_self(Parser& p);   // `<` Type (`as` Path)? `>`
bool generic_args(Parser& p);     // `::`? `<` ... `>`
bool at_path_start(const Parser& p);

// ---- grammar_types.cpp -------------------------------------------------------
bool type(Parser& p);
bool type_no_bounds(Parser& p);   // where a bare `+` would be ambiguous (`&T`, `as T`)
bool type_bound_list(Parser& p);
bool ret_type_opt(Parser& p);     // (`->` Type)?

// ---- grammar_generics.cpp ----------------------------------------------------
bool lifetime(Parser& p);
bool generic_params_opt(Parser& p);
bool where_clause_opt(Parser& p);
bool where_pred(Parser& p);
bool for_binder_opt(Parser& p);

// ---- grammar_items.cpp -------------------------------------------------------
bool visibility_opt(Parser& p);
bool at_item_start(const Parser& p);      // after attributes: can an item start here?
bool item(Parser& p);                     // attributes included
// An item whose outer attributes were already parsed into the open node `m`
// (statements do this before they know what they hold); sets m's kind.
bool item_after_attrs(Parser& p, Parser::Marker m);
bool items_until_end(Parser& p);          // Item* up to the end of the level
enum class ParamStyle : uint8_t { Fn, FnPtr, Closure };
bool param_list(Parser& p, ParamStyle style);

// ---- grammar_patterns.cpp ----------------------------------------------------
bool pattern(Parser& p);            // top level: or-patterns with a leading `|`
bool pattern_no_top_alt(Parser& p); // closure parameters, `let` in 2015 style

// ---- grammar_expressions.cpp -------------------------------------------------
struct ExprRestrictions {
  bool no_struct = false;  // `if x {}`: a path followed by `{` is not a struct literal
  bool stmt = false;       // statement position: block-like expressions end early
};
bool expr(Parser& p, ExprRestrictions r = {});
bool block_expr(Parser& p);         // `{` ... `}` with optional label and modifiers
bool literal_or_negative(Parser& p);  // in const arguments and patterns

// ---- grammar_statements.cpp --------------------------------------------------
bool stmt(Parser& p);
bool stmts_until_end(Parser& p);    // Stmt* up to the end of the level

}  // namespace zarnik::syntax::grammar
