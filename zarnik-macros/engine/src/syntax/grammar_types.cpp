// Types and type bounds: paths, references, pointers, slices, arrays,
// tuples, `!`, `_`, fn pointers, `dyn`/`impl` bound lists, macro types, and
// the invisible groups in which a declarative macro passes `$t:ty` or
// `$p:path` on.
#include "syntax/grammar.h"

namespace zarnik::syntax::grammar {

namespace {

// Where a type may be followed by `+ Bound`: in `Type`, not in
// `TypeNoBounds` (after `&`, `*const`, `as`, `->` of fn pointers).
enum class Plus : uint8_t { Allowed, NotAllowed };

bool type_with(Parser& p, Plus plus);

// `fn`, `unsafe fn`, `extern "C" fn` n trees ahead.
bool types_at_fn_ptr(const Parser& p, unsigned n) {
  return p.at_ident("fn", n) || p.at_ident("unsafe", n) || p.at_ident("extern", n);
}

// `dyn` that begins a trait object: followed by a bound, not by `::` (the
// path `dyn::Trait`) nor by what ends a type (a type named `dyn`, which
// edition 2015 allows).
bool types_at_dyn_bounds(const Parser& p) {
  if (!p.at_ident("dyn") || at_path_sep(p, 1)) return false;
  return p.at_any_ident(1) || p.at_lifetime(1) || p.at_punct('?', 1) || p.at_punct('~', 1) ||
         p.at_open(Delimiter::Parenthesis, 1) || p.at_open(Delimiter::None, 1);
}

// `+ B + 'c` after the first bound; a trailing `+` is kept.
bool types_more_bounds(Parser& p) {
  while (p.at_punct('+')) {
    p.bump();
    if (!at_bound_start(p)) break;
    if (!type_bound(p)) return false;
  }
  return true;
}

// `A + 'b` (Plus::Allowed) or just `A`: the bound list of `dyn` and `impl`.
bool types_bound_list(Parser& p, Plus plus) {
  if (plus == Plus::Allowed) return type_bound_list(p);
  Parser::Marker m = p.start(NodeKind::TypeBoundList);
  if (!type_bound(p)) return false;
  p.finish(m);
  return true;
}

// `()`, `(T)`, `(T,)`, `(A, B)`
bool paren_or_tuple_type(Parser& p) {
  Parser::Marker m = p.start(NodeKind::ParenType);
  if (!p.enter(Delimiter::Parenthesis)) return false;
  if (p.at_end()) {
    p.set_kind(m, NodeKind::TupleType);
  } else {
    if (!type(p)) return false;
    if (p.at_punct(',')) {
      p.set_kind(m, NodeKind::TupleType);
      while (p.eat_punct(',') && !p.at_end()) {
        if (!type(p)) return false;
      }
    }
    if (!p.at_end()) return p.expected("`,`");
  }
  if (!p.leave()) return false;
  p.finish(m);
  return true;
}

// An invisible group (Delimiter::None) holding a type: what `$t:ty` of a
// declarative macro becomes. A ParenType node whose delimiters print as
// nothing; whatever surrounds it, the group is one type (`&$t` with `$t` =
// `dyn A + B` is `&(dyn A + B)`).
bool invisible_group_type(Parser& p) {
  Parser::Marker m = p.start(NodeKind::ParenType);
  if (!p.enter(Delimiter::None) || !type(p) || !p.leave()) return false;
  p.finish(m);
  return true;
}

// The invisible group at the parser's position starts with what starts a
// bound (`$p:path` in `$p + Send`).
bool types_group_holds_bound(const Parser& p) {
  uint32_t open = p.pos();
  Tree scratch(p.tokens());
  Parser inside(p.tokens(), open + 1, p.tokens()[open].partner, scratch);
  return at_bound_start(inside);
}

// `&'a mut T`
bool ref_type(Parser& p) {
  Parser::Marker m = p.start(NodeKind::RefType);
  p.bump();  // `&`
  if (p.at_lifetime() && !lifetime(p)) return false;
  p.eat_ident("mut");
  if (!type_no_bounds(p)) return false;
  p.finish(m);
  return true;
}

// `*const T`, `*mut T`
bool ptr_type(Parser& p) {
  Parser::Marker m = p.start(NodeKind::PtrType);
  p.bump();  // `*`
  if (!p.eat_ident("const") && !p.eat_ident("mut")) return p.expected("`mut` or `const`");
  if (!type_no_bounds(p)) return false;
  p.finish(m);
  return true;
}

// `[T]`, `[T; N]`
bool slice_or_array_type(Parser& p) {
  Parser::Marker m = p.start(NodeKind::SliceType);
  if (!p.enter(Delimiter::Bracket) || !type(p)) return false;
  if (p.eat_punct(';')) {
    p.set_kind(m, NodeKind::ArrayType);
    if (!expr(p)) return false;
  }
  if (!p.at_end()) return p.expected("`;` or `]`");
  if (!p.leave()) return false;
  p.finish(m);
  return true;
}

// `for<'a> unsafe extern "C" fn(&'a u8, ...) -> u8`
bool fn_ptr_type(Parser& p) {
  Parser::Marker m = p.start(NodeKind::FnPtrType);
  if (!for_binder_opt(p)) return false;
  p.eat_ident("unsafe");
  if (p.at_ident("extern") && !abi(p)) return false;
  if (!p.expect_ident("fn") || !param_list(p, ParamStyle::FnPtr) || !ret_type_no_bounds_opt(p)) {
    return false;
  }
  p.finish(m);
  return true;
}

// `dyn A + 'a`, `for<'a> Fn(&'a T)`, `?Sized` (a bare bound list as a type)
bool trait_object_type(Parser& p, Plus plus) {
  Parser::Marker m = p.start(NodeKind::TraitObjectType);
  if (p.at_ident("dyn")) p.bump();
  if (!types_bound_list(p, plus)) return false;
  p.finish(m);
  return true;
}

// `impl Iterator<Item = T> + use<'a>`
bool impl_trait_type(Parser& p, Plus plus) {
  Parser::Marker m = p.start(NodeKind::ImplTraitType);
  p.bump();  // `impl`
  if (!types_bound_list(p, plus)) return false;
  p.finish(m);
  return true;
}

// `<T as Trait>::X`
bool qualified_path_type(Parser& p) {
  Parser::Marker m = p.start(NodeKind::PathType);
  if (!qualified_self(p)) return false;
  if (!at_path_sep(p)) return p.expected("`::`");
  if (!path(p, PathStyle::Type)) return false;
  p.finish(m);
  return true;
}

// `Vec<T>`, `m!(..)`, and the 2015 bare trait object `Trait + Send`.
bool path_type_or_macro(Parser& p, Plus plus) {
  Parser::Marker m = p.start(NodeKind::PathType);
  if (!path(p, PathStyle::Type)) return false;
  NodeId path_id = last_child(p);
  if (p.at_punct('!') && !p.at_op("!=")) {
    p.set_kind(m, NodeKind::MacroType);
    Parser::Marker call = p.precede(path_id, NodeKind::MacroCall);
    p.bump();  // `!`
    if (!delim_args(p)) return false;
    p.finish(call);
  } else if (plus == Plus::Allowed && p.at_punct('+') && !p.at_op("+=")) {
    p.set_kind(m, NodeKind::TraitObjectType);
    Parser::Marker bound = p.precede(path_id, NodeKind::TypeBound);
    NodeId bound_id = p.finish(bound);
    Parser::Marker list = p.precede(bound_id, NodeKind::TypeBoundList);
    if (!types_more_bounds(p)) return false;
    p.finish(list);
  }
  p.finish(m);
  return true;
}

bool type_with(Parser& p, Plus plus) {
  Parser::DepthGuard guard(p);
  if (!guard.ok()) return false;
  if (p.at_open(Delimiter::None) && !p.at_lifetime()) {
    // `$p + Send`: a bare trait object whose first bound came from a macro.
    if (plus == Plus::Allowed && p.at_punct('+', 1) && types_group_holds_bound(p)) {
      return trait_object_type(p, plus);
    }
    return invisible_group_type(p);
  }
  if (p.at_open(Delimiter::Parenthesis)) {
    // `(Tr) + Send` is a trait object whose first bound is parenthesised.
    if (plus == Plus::Allowed && p.at_punct('+', 1)) return trait_object_type(p, plus);
    return paren_or_tuple_type(p);
  }
  if (p.at_punct('!')) {
    p.leaf_node(NodeKind::NeverType);
    return true;
  }
  if (p.at_ident("_")) {
    p.leaf_node(NodeKind::InferType);
    return true;
  }
  if (p.at_punct('&')) return ref_type(p);
  if (p.at_punct('*')) return ptr_type(p);
  if (p.at_open(Delimiter::Bracket)) return slice_or_array_type(p);
  if (p.at_punct('<')) return qualified_path_type(p);
  if (types_at_fn_ptr(p, 0)) return fn_ptr_type(p);
  if (p.at_ident("for") && p.at_punct('<', 1)) {
    unsigned len = angle_span(p, 1);
    if (len != 0 && types_at_fn_ptr(p, 1 + len)) return fn_ptr_type(p);
    return trait_object_type(p, plus);
  }
  if (p.at_ident("impl")) return impl_trait_type(p, plus);
  if (types_at_dyn_bounds(p)) return trait_object_type(p, plus);
  if (p.at_punct('?') || p.at_lifetime()) return trait_object_type(p, plus);
  if (at_path_start(p)) return path_type_or_macro(p, plus);
  return p.expected("type");
}

// `(?Sized)`, `(for<'a> Fn(&'a T))`: the inside of a parenthesised bound, or
// a whole one: ForBinder? modifiers? Path
bool types_bound_body(Parser& p) {
  if (!for_binder_opt(p)) return false;
  if (p.at_punct('~') && p.at_ident("const", 1)) {
    p.bump_tokens(2);
  } else {
    p.eat_ident("const");
  }
  p.eat_ident("async");
  if (!p.eat_punct('?')) p.eat_punct('!');
  return path(p, PathStyle::Type);
}

// `use<'a, T, Self>`
bool use_bound(Parser& p) {
  Parser::Marker m = p.start(NodeKind::UseBound);
  p.bump();  // `use`
  if (!p.expect_punct('<')) return false;
  while (!p.at_punct('>')) {
    if (p.at_lifetime()) {
      if (!lifetime(p)) return false;
    } else if (at_name(p) || p.at_ident("Self")) {
      p.leaf_node(NodeKind::Name);
    } else {
      return p.expected("lifetime or identifier");
    }
    if (p.at_punct('>')) break;
    if (!p.eat_punct(',')) return p.expected("`,` or `>`");
  }
  p.bump();
  p.finish(m);
  return true;
}

}  // namespace

// `Vec<T>`, `&'a mut [u8]`, `dyn Fn() -> u8 + Send`, `impl Trait + 'a`
bool type(Parser& p) { return type_with(p, Plus::Allowed); }

// `&T`'s `T`: a type that a `+` does not continue.
bool type_no_bounds(Parser& p) { return type_with(p, Plus::NotAllowed); }

// `Clone + 'a + ?Sized`
bool type_bound_list(Parser& p) {
  Parser::Marker m = p.start(NodeKind::TypeBoundList);
  if (!type_bound(p) || !types_more_bounds(p)) return false;
  p.finish(m);
  return true;
}

// `'a`, `?Sized`, `~const Tr`, `for<'a> Fn(&'a T)`, `(?Sized)`, `use<'a>`,
// and `T: $p` with `$p:path`: an invisible group around the bound, kept as
// own tokens of the TypeBound like parentheses.
bool type_bound(Parser& p) {
  Parser::DepthGuard guard(p);
  if (!guard.ok()) return false;
  if (p.at_ident("use") && p.at_punct('<', 1)) return use_bound(p);
  Parser::Marker m = p.start(NodeKind::TypeBound);
  if (p.at_lifetime()) {
    if (!lifetime(p)) return false;
  } else if (p.at_open(Delimiter::Parenthesis)) {
    if (!p.enter(Delimiter::Parenthesis) || !types_bound_body(p) || !p.leave()) return false;
  } else if (p.at_open(Delimiter::None)) {
    if (!p.enter(Delimiter::None) || !types_bound_body(p) || !p.leave()) return false;
  } else if (!types_bound_body(p)) {
    return false;
  }
  p.finish(m);
  return true;
}

// `-> T` of a fn item or closure.
bool ret_type_opt(Parser& p) {
  if (!p.at_op("->")) return true;
  Parser::Marker m = p.start(NodeKind::RetType);
  p.bump_tokens(2);
  if (!type(p)) return false;
  p.finish(m);
  return true;
}

// `-> T` of `fn(A) -> T` and `Fn(A) -> T`, where `+` ends the type.
bool ret_type_no_bounds_opt(Parser& p) {
  if (!p.at_op("->")) return true;
  Parser::Marker m = p.start(NodeKind::RetType);
  p.bump_tokens(2);
  if (!type_no_bounds(p)) return false;
  p.finish(m);
  return true;
}

bool at_type_start(const Parser& p) {
  if (p.at_open(Delimiter::Parenthesis) || p.at_open(Delimiter::Bracket) ||
      p.at_open(Delimiter::None)) {
    return true;
  }
  if (p.at_punct('!') || p.at_punct('&') || p.at_punct('*') || p.at_punct('<') || p.at_punct('?') ||
      p.at_lifetime()) {
    return true;
  }
  static constexpr Text kStarters[] = {"_", "fn", "unsafe", "extern", "for", "impl", "dyn"};
  for (Text s : kStarters) {
    if (p.at_ident(s)) return true;
  }
  return at_path_start(p);
}

bool at_bound_start(const Parser& p) {
  if (p.at_lifetime() || p.at_punct('?') || p.at_open(Delimiter::Parenthesis) ||
      p.at_open(Delimiter::None)) {
    return true;
  }
  if (p.at_punct('~') && p.at_ident("const", 1)) return true;
  if (p.at_ident("for") || p.at_ident("const") || p.at_ident("async")) return true;
  if (p.at_ident("use") && p.at_punct('<', 1)) return true;
  return at_path_start(p);
}

}  // namespace zarnik::syntax::grammar
