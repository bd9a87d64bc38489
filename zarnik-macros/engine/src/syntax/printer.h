// Printing generics back to tokens in the forms generated code needs:
//
//   declaration form   <'a: 'b, T: Clone = u8, const N: usize = 3>
//   impl form          <'a: 'b, T: Clone, const N: usize>      (no defaults)
//   type form          <'a, T, N>                              (names only)
//
// and where clauses on their own. The user's `<`, `>` and commas are kept
// with their spans; a lifetime that generated code puts first is printed
// with call-site `<`, `>` and comma where the item had none.
#pragma once

#include "syntax/ast.h"
#include "tokens/builder.h"

namespace zarnik::syntax {

// An item's generics as printing sees them: the parameter list and the where
// clause (either may be absent), and optionally a lifetime parameter put
// before the parameters (the tokens of `'pin`, say).
struct Generics {
  ast::GenericParams params;
  ast::WhereClause where_clause;
  TokenRange first_lifetime;  // empty: none
};

// Nothing is printed for a list without parameters.
void print_decl_generics(TokenBuilder& b, const Generics& g);
void print_impl_generics(TokenBuilder& b, const Generics& g);
void print_type_generics(TokenBuilder& b, const Generics& g);
// The impl form without bounds (`<'a, T, const N: usize>`), for code that
// states the bounds in its where clause instead (see `print_param_bounds`).
void print_unbounded_impl_generics(TokenBuilder& b, const Generics& g);
// The bounds written on the parameters, as where-clause predicates, each
// followed by a comma: `'a: 'b, T: Clone,`.
void print_param_bounds(TokenBuilder& b, const Generics& g);

// `where` and the predicates; nothing when there are no predicates.
void print_where_clause(TokenBuilder& b, ast::WhereClause w);
// The where clause with `pred` appended as its last predicate: the user's
// `where` (or a new one), the user's predicates, a new comma when the last
// of them has none, then `pred`.
void print_where_clause_with(TokenBuilder& b, ast::WhereClause w, TokenRange pred);

// The lifetime of a lifetime parameter (`'a` of `'a: 'b`).
TokenRange lifetime_of(NodeRef lifetime_param);
// The name of a type or const parameter.
uint32_t param_name(NodeRef param);

}  // namespace zarnik::syntax
