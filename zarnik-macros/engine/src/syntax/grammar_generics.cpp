// Generics: lifetimes, generic parameter lists, `for<'a>` binders and where
// clauses.
#include "syntax/grammar.h"

namespace zarnik::syntax::grammar {

namespace {

// `: A + B` after a type parameter or in a where predicate (the bounds may be
// empty: `T:`).
bool generics_colon_bounds_opt(Parser& p) {
  if (at_bound_start(p)) return type_bound_list(p);
  return true;
}

// `'b + 'c` after `'a:`; nothing when no lifetime follows.
bool lifetime_bounds_opt(Parser& p) {
  if (!p.at_lifetime()) return true;
  Parser::Marker m = p.start(NodeKind::LifetimeBounds);
  if (!lifetime(p)) return false;
  while (p.at_punct('+')) {
    p.bump();
    if (!p.at_lifetime()) break;
    if (!lifetime(p)) return false;
  }
  p.finish(m);
  return true;
}

// A single `:` (not the first half of `::`).
bool generics_eat_colon(Parser& p) {
  if (!p.at_punct(':') || at_path_sep(p)) return false;
  p.bump();
  return true;
}

// `#[may_dangle] 'a: 'b`, `T: Clone = u8`, `const N: usize = 3`
bool generic_param(Parser& p) {
  Parser::Marker m = p.start(NodeKind::TypeParam);
  if (!outer_attrs(p)) return false;
  if (p.at_lifetime()) {
    p.set_kind(m, NodeKind::LifetimeParam);
    if (!lifetime(p)) return false;
    if (generics_eat_colon(p) && !lifetime_bounds_opt(p)) return false;
  } else if (p.at_ident("const")) {
    p.set_kind(m, NodeKind::ConstParam);
    p.bump();
    if (!name(p) || !p.expect_punct(':') || !type(p)) return false;
    if (p.eat_punct('=') && !const_arg(p)) return false;
  } else {
    if (!name(p)) return false;
    if (generics_eat_colon(p) && !generics_colon_bounds_opt(p)) return false;
    if (p.eat_punct('=') && !type(p)) return false;
  }
  p.finish(m);
  return true;
}

}  // namespace

// `'a` (a joint `'` and an identifier), or an invisible group holding one
// (`$l:lifetime`): then the Lifetime node covers the whole group.
bool lifetime(Parser& p) {
  unsigned trees = p.lifetime_trees();
  if (trees == 0) return p.expected("lifetime");
  uint32_t at = p.pos();
  p.leaf_node(NodeKind::Lifetime, trees == 2 ? 2 : p.tokens().tree_end(at) - at);
  return true;
}

// `<'a, T: Clone, const N: usize>`, or nothing.
bool generic_params_opt(Parser& p) {
  if (!p.at_punct('<')) return true;
  return generic_params(p);
}

bool generic_params(Parser& p) {
  Parser::DepthGuard guard(p);
  if (!guard.ok()) return false;
  Parser::Marker m = p.start(NodeKind::GenericParams);
  if (!p.expect_punct('<')) return false;
  while (!p.at_punct('>')) {
    if (!generic_param(p)) return false;
    if (p.at_punct('>')) break;
    if (!p.eat_punct(',')) return p.expected("`,` or `>`");
  }
  p.bump();
  p.finish(m);
  return true;
}

// `where T: Clone, 'a: 'b, for<'x> F: Fn(&'x u8),` or nothing.
bool where_clause_opt(Parser& p) {
  if (!p.at_ident("where")) return true;
  Parser::Marker m = p.start(NodeKind::WhereClause);
  p.bump();
  while (p.at_lifetime() || at_type_start(p)) {
    if (!where_pred(p)) return false;
    if (!p.eat_punct(',')) break;
  }
  p.finish(m);
  return true;
}

// `T: Clone + 'a`, `'a: 'b + 'c`, `for<'a> &'a T: Debug`, `Vec<T>:`
bool where_pred(Parser& p) {
  Parser::DepthGuard guard(p);
  if (!guard.ok()) return false;
  Parser::Marker m = p.start(NodeKind::WherePred);
  if (p.at_lifetime()) {
    if (!lifetime(p) || !p.expect_punct(':') || !lifetime_bounds_opt(p)) return false;
  } else {
    if (!for_binder_opt(p) || !type(p)) return false;
    if (!generics_eat_colon(p)) return p.expected("`:`");
    if (!generics_colon_bounds_opt(p)) return false;
  }
  p.finish(m);
  return true;
}

// `for<'a>`, or nothing.
bool for_binder_opt(Parser& p) {
  if (!p.at_ident("for") || !p.at_punct('<', 1)) return true;
  Parser::Marker m = p.start(NodeKind::ForBinder);
  p.bump();
  if (!generic_params(p)) return false;
  p.finish(m);
  return true;
}

}  // namespace zarnik::syntax::grammar
