// Items: structs, unions, enums, fns, impls, traits, aliases, consts,
// statics, modules, uses, extern crates and blocks, macro definitions and
// invocations; visibilities and parameter lists. A declarative macro passes
// `$v:vis` and `$i:item` on in invisible groups (Delimiter::None): both are
// read here.
#include "syntax/grammar.h"

namespace zarnik::syntax::grammar {

namespace {

// The contents of the group at token `open` make it a visibility
// restriction: exactly `crate`, `self` or `super`, or `in` and a path. In
// `struct S(pub (crate::A, B))` the group is a tuple type instead.
bool items_is_restriction(const TokenBuffer& t, uint32_t open) {
  uint32_t close = t[open].partner;
  if (close == open + 2) {
    return t.is_ident(open + 1, "crate") || t.is_ident(open + 1, "self") ||
           t.is_ident(open + 1, "super");
  }
  return close > open + 1 && t.is_ident(open + 1, "in");
}

// How many nested invisible groups the look-aheads below look through: a
// group per macro that passed the fragment on, which the compiler's
// recursion limit keeps far below this. Deeper groups are not taken for a
// visibility or an item, and the parse that follows ends in an error.
constexpr unsigned kMaxGroupLookThrough = 256;

// The contents of the invisible group at token `open` are a visibility or
// nothing: `None[pub(crate)]`, `None[]` (an empty `$v:vis`), also nested
// (`None[None[pub]]`, a visibility passed on through two macros).
bool items_is_visibility_group(const TokenBuffer& t, uint32_t open) {
  for (unsigned depth = 0; depth < kMaxGroupLookThrough; ++depth) {
    uint32_t close = t[open].partner, first = open + 1;
    if (first == close) return true;
    if (t.is_open(first, Delimiter::None) && t.tree_end(first) == close) {
      open = first;
      continue;
    }
    if (!t.is_ident(first, "pub")) return false;
    uint32_t next = first + 1;
    if (next == close) return true;
    return t.is_open(next, Delimiter::Parenthesis) && items_is_restriction(t, next) &&
           t.tree_end(next) == close;
  }
  return false;
}

// Outer attributes n trees ahead, as `#` `[..]` pairs: how many trees they take.
unsigned items_attr_trees(const Parser& p, unsigned n) {
  // One walk over the trees: asking peek(k) for each k would be quadratic.
  const TokenBuffer& t = p.tokens();
  unsigned k = 0;
  for (uint32_t i = p.peek(n); i != kNone && i + 1 < p.limit() && t.is_punct(i, '#') &&
                               t.is_open(i + 1, Delimiter::Bracket);
       i = t.tree_end(i + 1)) {
    k += 2;
  }
  return k;
}

// An invisible group n trees ahead that holds an item rather than a
// visibility: `$i:item` in an item list.
bool items_at_item_group(const Parser& p, unsigned n) {
  return p.at_open(Delimiter::None, n) && !at_invisible_visibility(p, n);
}

bool items_keyword_start(const Parser& p, unsigned n);

// Can an item start here, looking at tokens of this level only?
bool items_start_at_level(const Parser& p) {
  if (p.at_ident("pub") || at_invisible_visibility(p)) return true;
  if (p.at_ident("crate") && !at_path_sep(p, 1)) return items_keyword_start(p, 1);
  return items_keyword_start(p, 0);
}

// The same in a block, where the group may hold a statement or an
// expression instead: it holds an item if its contents start one. Nested
// groups (`$i` passed on through several macros) are looked through in a
// loop.
bool items_group_starts_item(const Parser& p) {
  uint32_t open = p.peek();
  Tree scratch(p.tokens());
  for (unsigned depth = 0; depth < kMaxGroupLookThrough; ++depth) {
    Parser inside(p.tokens(), open + 1, p.tokens()[open].partner, scratch);
    for (unsigned k = items_attr_trees(inside, 0); k > 0; --k) inside.bump();
    if (!items_at_item_group(inside, 0)) return items_start_at_level(inside);
    open = inside.peek();
  }
  return false;
}

// `$i` in an item list: the item inside the group; the group's delimiters
// stay own tokens of the enclosing node.
bool items_item_group(Parser& p) {
  Parser::DepthGuard guard(p);
  if (!guard.ok()) return false;
  return p.enter(Delimiter::None) && item(p) && p.leave();
}

// `const NAME` or `const _` n trees ahead: a constant, not a qualifier
// (`const async fn`; a constant named `async` has its `:`).
bool items_at_const_item(const Parser& p, unsigned n) {
  if (p.at_ident("_", n + 1)) return true;
  if (!at_name(p, n + 1)) return false;
  return !p.at_ident("async", n + 1) || (p.at_punct(':', n + 2) && !at_path_sep(p, n + 2));
}

// Can an item start n trees ahead, visibility already skipped?
bool items_keyword_start(const Parser& p, unsigned n) {
  auto at = [&](Text s, unsigned k) { return p.at_ident(s, n + k); };
  static constexpr Text kAlways[] = {"fn",  "struct", "enum", "trait",  "impl",
                                     "mod", "use",    "type", "extern", "macro"};
  for (Text s : kAlways) {
    if (at(s, 0)) return true;
  }
  if (at("static", 0)) return at("mut", 1) || at_name(p, n + 1);
  if (at("const", 0)) {
    if (items_at_const_item(p, n)) return true;
    if (at("async", 1)) return at("fn", 2) || at("unsafe", 2) || at("extern", 2);
    return at("fn", 1) || at("unsafe", 1) || at("extern", 1) || at("impl", 1) || at("trait", 1);
  }
  if (at("unsafe", 0)) {
    return at("fn", 1) || at("impl", 1) || at("trait", 1) || at("extern", 1) || at("mod", 1) ||
           at("auto", 1) || at("static", 1);
  }
  if (at("async", 0)) {
    return at("fn", 1) || (at("unsafe", 1) && !p.at_open(Delimiter::Brace, n + 2)) ||
           at("extern", 1) || at("safe", 1);
  }
  if (at("safe", 0)) return at("fn", 1) || at("static", 1) || at("extern", 1);
  if (at("default", 0)) {
    static constexpr Text kAfterDefault[] = {"fn",    "impl",   "unsafe", "const",
                                             "async", "extern", "type",   "safe"};
    for (Text s : kAfterDefault) {
      if (at(s, 1)) return true;
    }
    return false;
  }
  if (at("auto", 0)) return at("trait", 1);
  if (at("union", 0)) return at_name(p, n + 1);
  if (at("macro_rules", 0)) return p.at_punct('!', n + 1) && p.at_any_ident(n + 2);
  return false;
}

// A single `:` (not the first half of `::`).
bool items_eat_colon(Parser& p) {
  if (!p.at_punct(':') || at_path_sep(p)) return false;
  p.bump();
  return true;
}

// `a: u8` inside `{ ... }`
bool named_field(Parser& p) {
  Parser::Marker m = p.start(NodeKind::NamedField);
  if (!outer_attrs(p) || !visibility_opt(p)) return false;
  if (p.at_ident("unsafe") && at_name(p, 1)) p.bump();
  if (!name(p)) return false;
  if (!items_eat_colon(p)) return p.expected("`:`");
  if (!type(p)) return false;
  if (p.eat_punct('=') && !expr(p)) return false;
  p.finish(m);
  return true;
}

// `{ a: u8, pub b: T, }`
bool named_fields(Parser& p) {
  Parser::Marker m = p.start(NodeKind::NamedFields);
  if (!p.enter(Delimiter::Brace)) return false;
  while (!p.at_end()) {
    if (!named_field(p)) return false;
    if (p.at_end()) break;
    if (!p.expect_punct(',')) return false;
  }
  if (!p.leave()) return false;
  p.finish(m);
  return true;
}

// `#[pin] pub T` inside `( ... )`
bool tuple_field(Parser& p) {
  Parser::Marker m = p.start(NodeKind::TupleField);
  if (!outer_attrs(p) || !visibility_opt(p) || !type(p)) return false;
  p.finish(m);
  return true;
}

// `(u8, pub T,)`
bool tuple_fields(Parser& p) {
  Parser::Marker m = p.start(NodeKind::TupleFields);
  if (!p.enter(Delimiter::Parenthesis)) return false;
  while (!p.at_end()) {
    if (!tuple_field(p)) return false;
    if (p.at_end()) break;
    if (!p.expect_punct(',')) return false;
  }
  if (!p.leave()) return false;
  p.finish(m);
  return true;
}

// `A`, `B(u8)`, `C { x: T }`, `D = 3`
bool variant(Parser& p) {
  Parser::Marker m = p.start(NodeKind::Variant);
  if (!outer_attrs(p) || !visibility_opt(p) || !name(p)) return false;
  if (p.at_open(Delimiter::Brace)) {
    if (!named_fields(p)) return false;
  } else if (p.at_open(Delimiter::Parenthesis)) {
    if (!tuple_fields(p)) return false;
  }
  if (p.eat_punct('=') && !expr(p)) return false;
  p.finish(m);
  return true;
}

// `{ A, B(u8), }`
bool variant_list(Parser& p) {
  Parser::Marker m = p.start(NodeKind::VariantList);
  if (!p.at_open(Delimiter::Brace)) return p.expected("`{`");
  p.enter(Delimiter::Brace);
  while (!p.at_end()) {
    if (!variant(p)) return false;
    if (p.at_end()) break;
    if (!p.expect_punct(',')) return false;
  }
  if (!p.leave()) return false;
  p.finish(m);
  return true;
}

// `struct S<T> where T: Copy { a: T }`, `struct S(u8) where ...;`, `struct S;`
bool struct_item(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::Struct);
  p.bump();  // `struct`
  if (!name(p) || !generic_params_opt(p) || !where_clause_opt(p)) return false;
  if (p.at_open(Delimiter::Brace)) return named_fields(p);
  if (p.at_open(Delimiter::Parenthesis)) {
    return tuple_fields(p) && where_clause_opt(p) && p.expect_punct(';');
  }
  if (p.eat_punct(';')) return true;
  return p.expected("`where`, `{`, `(`, or `;` after struct name");
}

// `union U<T> { a: T, b: u8 }`
bool union_item(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::Union);
  p.bump();  // `union`
  if (!name(p) || !generic_params_opt(p) || !where_clause_opt(p)) return false;
  if (!p.at_open(Delimiter::Brace)) return p.expected("`where` or `{` after union name");
  return named_fields(p);
}

// `enum E<T> { A(T), B }`
bool enum_item(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::Enum);
  p.bump();  // `enum`
  return name(p) && generic_params_opt(p) && where_clause_opt(p) && variant_list(p);
}

// `&'a mut self`, `mut self: Box<Self>`, `self` at the parser's position?
bool items_at_self_param(const Parser& p) {
  unsigned n = 0;
  if (p.at_punct('&')) {
    n = 1 + p.lifetime_trees(1);
    if (p.at_ident("mut", n)) ++n;
  } else if (p.at_ident("mut")) {
    n = 1;
  }
  if (p.at_ident("self", n)) return !at_path_sep(p, n + 1);
  // `r#self: T` too: the compiler reports the raw `self`, then takes a
  // parameter whose binding is `self` for the receiver. Alone, `r#self` is
  // no parameter at all.
  return !p.at_punct('&') && p.at_ident("r#self", n) && p.at_punct(':', n + 1) &&
         !at_path_sep(p, n + 1);
}

// `&'a mut self`, `mut self: Pin<&mut Self>` (after the attributes).
bool self_param_rest(Parser& p) {
  if (p.eat_punct('&')) {
    if (p.at_lifetime() && !lifetime(p)) return false;
    p.eat_ident("mut");
    p.bump();  // `self`
    return true;
  }
  p.eat_ident("mut");
  p.bump();  // `self`
  if (items_eat_colon(p)) return type(p);
  return true;
}

// The `...` of a C-variadic parameter list.
bool items_at_variadic(const Parser& p) { return p.at_op("..."); }

// Does the parameter at the parser's position have a `:` of its own (at
// its top level, outside groups and `<...>`, before the next `,`)? Without
// one it is a 2015 anonymous parameter, a bare type. Deciding this up front
// keeps parameter parsing free of backtracking.
bool items_param_has_colon(const Parser& p) {
  const TokenBuffer& t = p.tokens();
  unsigned angles = 0;
  bool after_minus = false;  // `->` does not close a `<`
  for (uint32_t i = p.pos(); i < p.limit(); i = t.tree_end(i)) {
    if (t.is_punct(i, ',') && angles == 0) return false;
    if (t.is_punct(i, '<')) {
      ++angles;
    } else if (t.is_punct(i, '>') && !after_minus && angles > 0) {
      --angles;
    } else if (t.is_punct(i, ':')) {
      if (t[i].spacing == Spacing::Joint && t.is_punct(i + 1, ':') && i + 1 < p.limit()) {
        ++i;  // `::`
      } else if (angles == 0) {
        return true;
      }
    }
    after_minus = t.is_punct(i, '-') && t[i].spacing == Spacing::Joint;
  }
  return false;
}

// `x: u8`, `(a, b): (u8, u8)`, `args: ...`, and the 2015 anonymous `u8` of
// a trait method.
bool fn_param_rest(Parser& p) {
  if (items_at_variadic(p)) {
    p.bump_tokens(3);
    return true;
  }
  if (!items_param_has_colon(p)) {
    if (!type(p)) return false;
    // `x u8`: most likely a missing colon after a pattern.
    if (!p.at_end() && !p.at_punct(',')) return p.expected("`:`");
    return true;
  }
  if (!pattern_no_top_alt(p)) return false;
  if (!items_eat_colon(p)) return p.expected("`:`");
  if (items_at_variadic(p)) {
    p.bump_tokens(3);
    return true;
  }
  return type(p);
}

// `x: u8`, `_: T`, `u8`, `...` in a fn pointer type.
bool fn_ptr_param_rest(Parser& p) {
  if (items_at_variadic(p)) {
    p.bump_tokens(3);
    return true;
  }
  if ((at_name(p) || p.at_ident("_")) && p.at_punct(':', 1) && !at_path_sep(p, 1)) {
    Parser::Marker pat = p.start(p.at_ident("_") ? NodeKind::WildcardPat : NodeKind::IdentPat);
    if (p.at_ident("_")) {
      p.bump();
    } else {
      p.leaf_node(NodeKind::Name);
    }
    p.finish(pat);
    p.bump();  // `:`
    if (items_at_variadic(p)) {
      p.bump_tokens(3);
      return true;
    }
  }
  return type(p);
}

// `x`, `(a, b): (u8, u8)`, `_` in a closure's `|...|`.
bool closure_param_rest(Parser& p) {
  if (!pattern_no_top_alt(p)) return false;
  if (items_eat_colon(p)) return type(p);
  return true;
}

// One parameter with its attributes.
bool param(Parser& p, ParamStyle style) {
  Parser::DepthGuard guard(p);
  if (!guard.ok()) return false;
  Parser::Marker m = p.start(NodeKind::Param);
  if (!outer_attrs(p)) return false;
  bool ok = true;
  if (style == ParamStyle::Fn && items_at_self_param(p)) {
    p.set_kind(m, NodeKind::SelfParam);
    ok = self_param_rest(p);
  } else if (style == ParamStyle::Fn) {
    ok = fn_param_rest(p);
  } else if (style == ParamStyle::FnPtr) {
    ok = fn_ptr_param_rest(p);
  } else {
    ok = closure_param_rest(p);
  }
  if (!ok) return false;
  p.finish(m);
  return true;
}

// `|a, b: u8|`, `||`
bool closure_param_list(Parser& p) {
  Parser::Marker m = p.start(NodeKind::ParamList);
  if (!p.expect_punct('|')) return false;
  while (!p.at_punct('|')) {
    if (p.at_end()) return p.expected("`|`");
    if (!param(p, ParamStyle::Closure)) return false;
    if (p.at_punct('|')) break;
    if (!p.eat_punct(',')) return p.expected("`,` or `|`");
  }
  p.bump();
  p.finish(m);
  return true;
}

// `fn f<T>(&self, x: T) -> u8 where T: Copy { .. }` or `... ;`
bool fn_item(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::Fn);
  if (!p.expect_ident("fn") || !name(p) || !generic_params_opt(p) ||
      !param_list(p, ParamStyle::Fn) || !ret_type_opt(p) || !where_clause_opt(p)) {
    return false;
  }
  if (p.at_open(Delimiter::Brace)) return block_expr(p);
  if (p.eat_punct(';')) return true;
  return p.expected("`;` or `{`");
}

// `{ #![attr] fn f(); type T; }` of an impl or trait.
bool assoc_item_list(Parser& p) {
  Parser::Marker m = p.start(NodeKind::AssocItemList);
  if (!p.at_open(Delimiter::Brace)) return p.expected("`{`");
  p.enter(Delimiter::Brace);
  if (!inner_attrs(p) || !items_until_end(p) || !p.leave()) return false;
  p.finish(m);
  return true;
}

// After `impl`: does `<` open generic parameters (`impl<T>`) rather than a
// qualified self type (`impl <T as Tr>::X {}`)?
bool items_at_impl_generics(const Parser& p) {
  if (!p.at_punct('<')) return false;
  if (p.at_punct('>', 1) || p.at_punct('#', 1) || p.at_lifetime(1)) return true;
  if (p.at_ident("const", 1)) return true;
  if (!at_name(p, 1)) return false;
  return p.at_punct('>', 2) || p.at_punct(',', 2) || p.at_punct('=', 2) ||
         (p.at_punct(':', 2) && !at_path_sep(p, 2));
}

// `impl<T> const Trait for S<T> where T: Copy { .. }`, `impl !Send for S {}`,
// `impl S { .. }` (qualifiers already read).
bool impl_item(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::Impl);
  p.bump();  // `impl`
  if (items_at_impl_generics(p) && !generic_params(p)) return false;
  if (p.at_ident("const") && !p.at_open(Delimiter::Brace, 1)) p.bump();
  // `impl !Send for S` is negative; `impl ! {}` is an impl for the never type.
  if (p.at_punct('!') &&
      (at_segment_ident(p, 1) || at_path_sep(p, 1) || p.at_open(Delimiter::None, 1))) {
    Parser::Marker tr = p.start(NodeKind::TraitRef);
    p.bump();
    if (p.at_open(Delimiter::None)) {
      if (!type_no_bounds(p)) return false;  // `impl !$p for S`: a ParenType
    } else {
      Parser::Marker ty = p.start(NodeKind::PathType);
      if (!path(p, PathStyle::Type)) return false;
      p.finish(ty);
    }
    p.finish(tr);
    if (!p.expect_ident("for")) return false;
    if (!type(p)) return false;
  } else {
    // `impl $p for S`: the trait in an invisible group (a ParenType).
    bool path_like = at_path_start(p) || (p.at_open(Delimiter::None) && !p.at_lifetime());
    if (!type(p)) return false;
    if (p.at_ident("for")) {
      if (!path_like) return p.fail("expected a trait, found type", p.pos());
      Parser::Marker tr = p.precede(last_child(p), NodeKind::TraitRef);
      p.finish(tr);
      p.bump();  // `for`
      if (!type(p)) return false;
    }
  }
  return where_clause_opt(p) && assoc_item_list(p);
}

// `trait T<A>: Super where A: Copy { .. }` or the alias `trait T = A + B;`
bool trait_item(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::Trait);
  p.bump();  // `trait`
  if (!name(p) || !generic_params_opt(p)) return false;
  if (p.eat_punct('=')) {
    p.set_kind(m, NodeKind::TraitAlias);
    if (at_bound_start(p) && !type_bound_list(p)) return false;
    return where_clause_opt(p) && p.expect_punct(';');
  }
  if (items_eat_colon(p) && at_bound_start(p) && !type_bound_list(p)) return false;
  return where_clause_opt(p) && assoc_item_list(p);
}

// `type A<T>: Bound where T: X = Y where T: Z;`
bool type_alias(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::TypeAlias);
  p.bump();  // `type`
  if (!name(p) || !generic_params_opt(p)) return false;
  if (items_eat_colon(p) && at_bound_start(p) && !type_bound_list(p)) return false;
  if (!where_clause_opt(p)) return false;
  if (p.eat_punct('=') && !type(p)) return false;
  return where_clause_opt(p) && p.expect_punct(';');
}

// `const X: u8 = 1;`, `const _: () = ();`, `const N: usize;` (in traits)
bool const_item(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::Const);
  p.bump();  // `const`
  if (p.at_ident("_")) {
    p.bump();
  } else if (!name(p)) {
    return false;
  }
  if (!generic_params_opt(p)) return false;
  if (items_eat_colon(p) && !type(p)) return false;
  if (p.eat_punct('=') && !expr(p)) return false;
  return where_clause_opt(p) && p.expect_punct(';');
}

// `static mut X: u8 = 0;`, `static X: u8;` (in extern blocks)
bool static_item(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::Static);
  p.bump();  // `static`
  p.eat_ident("mut");
  if (!name(p)) return false;
  if (!items_eat_colon(p)) return p.expected("`:`");
  if (!type(p)) return false;
  if (p.eat_punct('=') && !expr(p)) return false;
  return p.expect_punct(';');
}

// `mod m;`, `mod m { #![attr] .. }`
bool module_item(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::Module);
  p.bump();  // `mod`
  if (!name(p)) return false;
  if (p.eat_punct(';')) return true;
  if (!p.at_open(Delimiter::Brace)) return p.expected("`;` or `{`");
  p.enter(Delimiter::Brace);
  return inner_attrs(p) && items_until_end(p) && p.leave();
}

// `as x` / `as _` after a use tree or extern crate.
bool items_rename_opt(Parser& p) {
  if (!p.eat_ident("as")) return true;
  if (p.eat_ident("_")) return true;
  return name(p);
}

// `a::b::{c, d::*, e as f}`, `::std`, `*`, `{self, x}`
bool use_tree(Parser& p) {
  Parser::DepthGuard guard(p);
  if (!guard.ok()) return false;
  Parser::Marker m = p.start(NodeKind::UseTree);
  bool group_follows = p.at_open(Delimiter::Brace) || p.at_punct('*');
  if (!group_follows && at_path_sep(p) && (p.at_open(Delimiter::Brace, 2) || p.at_punct('*', 2))) {
    p.bump_tokens(2);
    group_follows = true;
  }
  if (!group_follows) {
    if (!at_path_start(p)) return p.expected("identifier");
    if (!path(p, PathStyle::Mod)) return false;
    if (at_path_sep(p) && (p.at_open(Delimiter::Brace, 2) || p.at_punct('*', 2))) {
      p.bump_tokens(2);
      group_follows = true;
    } else if (!items_rename_opt(p)) {
      return false;
    }
  }
  if (group_follows) {
    if (p.eat_punct('*')) {
      // glob
    } else {
      p.enter(Delimiter::Brace);
      while (!p.at_end()) {
        if (!use_tree(p)) return false;
        if (p.at_end()) break;
        if (!p.expect_punct(',')) return false;
      }
      if (!p.leave()) return false;
    }
  }
  p.finish(m);
  return true;
}

// `use a::{b, c};`
bool use_item(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::Use);
  p.bump();  // `use`
  return use_tree(p) && p.expect_punct(';');
}

// `extern crate alloc as a;`, `extern crate self as me;`
bool extern_crate(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::ExternCrate);
  p.bump_tokens(2);  // `extern crate`
  if (p.at_ident("self")) {
    p.leaf_node(NodeKind::Name);
  } else if (!name(p)) {
    return false;
  }
  return items_rename_opt(p) && p.expect_punct(';');
}

// `{ safe fn f(); static X: u8; }` of an extern block (the Abi is read).
bool extern_block_rest(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::ExternBlock);
  p.enter(Delimiter::Brace);
  return inner_attrs(p) && items_until_end(p) && p.leave();
}

// `macro_rules! m { (..) => { .. } }`, `macro_rules! m ( .. );`
bool macro_rules(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::MacroRules);
  p.bump_tokens(2);  // `macro_rules !`
  p.leaf_node(NodeKind::Name);
  bool braces = p.at_open(Delimiter::Brace);
  if (!delim_args(p)) return false;
  return braces || p.expect_punct(';');
}

// `macro m($x:expr) { .. }`, `macro m { rules }` (unstable, kept lossless)
bool macro_def(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::MacroDef);
  p.bump();  // `macro`
  if (!name(p)) return false;
  if (p.at_open(Delimiter::Parenthesis) && !delim_args(p)) return false;
  if (!p.at_open(Delimiter::Brace)) return p.expected("`{`");
  return delim_args(p);
}

// `foo! { .. }`, `a::b!(..);`, `m![..];` in item position.
bool macro_call_item(Parser& p, Parser::Marker m) {
  p.set_kind(m, NodeKind::MacroCall);
  if (!path(p, PathStyle::Mod) || !p.expect_punct('!')) return false;
  bool braces = p.at_open(Delimiter::Brace);
  if (!delim_args(p)) return false;
  return braces || p.expect_punct(';');
}

// Everything after the visibility: the qualifiers (`default`, `const`,
// `async`, `unsafe`, `safe`, `auto`, `extern "abi"`, each read where what
// follows shows it is one), then the keyword that decides the kind of `m`.
bool item_rest(Parser& p, Parser::Marker m) {
  if (p.at_ident("default") && items_keyword_start(p, 1)) p.bump();
  for (;;) {
    if (p.at_ident("const")) {
      if (items_at_const_item(p, 0)) return const_item(p, m);
      p.bump();
    } else if (p.at_ident("async") || p.at_ident("unsafe")) {
      p.bump();
    } else if (p.at_ident("safe") && items_keyword_start(p, 0)) {
      p.bump();
    } else if (p.at_ident("auto") && p.at_ident("trait", 1)) {
      p.bump();
    } else if (p.at_ident("extern")) {
      if (p.at_ident("crate", 1)) return extern_crate(p, m);
      if (!abi(p)) return false;
      if (p.at_open(Delimiter::Brace)) return extern_block_rest(p, m);
    } else {
      break;
    }
  }
  if (p.at_ident("fn")) return fn_item(p, m);
  if (p.at_ident("struct")) return struct_item(p, m);
  if (p.at_ident("enum")) return enum_item(p, m);
  if (p.at_ident("union") && at_name(p, 1)) return union_item(p, m);
  if (p.at_ident("impl")) return impl_item(p, m);
  if (p.at_ident("trait")) return trait_item(p, m);
  if (p.at_ident("type")) return type_alias(p, m);
  if (p.at_ident("static")) return static_item(p, m);
  if (p.at_ident("mod")) return module_item(p, m);
  if (p.at_ident("use")) return use_item(p, m);
  if (p.at_ident("macro_rules") && p.at_punct('!', 1) && p.at_any_ident(2)) {
    return macro_rules(p, m);
  }
  if (p.at_ident("macro")) return macro_def(p, m);
  if (at_path_start(p)) return macro_call_item(p, m);
  return p.expected("item");
}

// `pub` and its restriction, inside an open Visibility node; or the same in
// an invisible group (or nothing in one), whose delimiters the node owns.
bool items_visibility_tokens(Parser& p) {
  if (p.at_open(Delimiter::None)) {
    Parser::DepthGuard guard(p);
    if (!guard.ok() || !p.enter(Delimiter::None)) return false;
    if (!p.at_end() && !items_visibility_tokens(p)) return false;
    return p.leave();
  }
  if (!p.expect_ident("pub")) return false;
  uint32_t group = p.peek();
  if (group != kNone && p.tokens().is_open(group, Delimiter::Parenthesis) &&
      items_is_restriction(p.tokens(), group)) {
    p.enter(Delimiter::Parenthesis);
    if (p.eat_ident("in")) {
      if (!path(p, PathStyle::Mod)) return false;
    } else {
      p.bump();
    }
    if (!p.leave()) return false;
  }
  return true;
}

}  // namespace

bool at_invisible_visibility(const Parser& p, unsigned n) {
  uint32_t i = p.peek(n);
  return i != kNone && p.tokens().is_open(i, Delimiter::None) &&
         items_is_visibility_group(p.tokens(), i);
}

// `pub`, `pub(crate)`, `pub(self)`, `pub(super)`, `pub(in a::b)`, the old
// `crate`, `$v` (an invisible group holding one of them, or nothing), or
// nothing.
bool visibility_opt(Parser& p) {
  if (p.at_ident("pub") || at_invisible_visibility(p)) {
    Parser::Marker m = p.start(NodeKind::Visibility);
    if (!items_visibility_tokens(p)) return false;
    p.finish(m);
  } else if (p.at_ident("crate") && !at_path_sep(p, 1)) {
    p.leaf_node(NodeKind::Visibility);
  }
  return true;
}

bool at_invisible_item(const Parser& p) { return items_at_item_group(p, items_attr_trees(p, 0)); }

bool at_item_start(const Parser& p) {
  return items_at_item_group(p, 0) ? items_group_starts_item(p) : items_start_at_level(p);
}

// `#[a] pub struct S;`, and `$i` (an invisible group holding an item):
// the item is parsed inside the group, whose delimiters, like outer
// attributes written before the group (`#[cfg(x)] $i`), belong to the
// enclosing node (nodes must not start outside a group and end inside it).
bool item(Parser& p) {
  if (at_invisible_item(p)) return outer_attrs(p) && items_item_group(p);
  Parser::Marker m = p.start(NodeKind::TokenTrees);
  if (!outer_attrs(p)) return false;
  return item_after_attrs(p, m);
}

bool item_after_attrs(Parser& p, Parser::Marker m) {
  Parser::DepthGuard guard(p);
  if (!guard.ok()) return false;
  if (!visibility_opt(p) || !item_rest(p, m)) return false;
  p.finish(m);
  return true;
}

// `struct A; fn f() {}` up to the end of the level.
bool items_until_end(Parser& p) {
  while (!p.at_end()) {
    if (!item(p)) return false;
  }
  return true;
}

// `(&self, x: u8)`, `(u8, ...)` of fn pointers, `|a, b|` of closures.
bool param_list(Parser& p, ParamStyle style) {
  if (style == ParamStyle::Closure) return closure_param_list(p);
  Parser::Marker m = p.start(NodeKind::ParamList);
  if (!p.enter(Delimiter::Parenthesis)) return false;
  while (!p.at_end()) {
    if (!param(p, style)) return false;
    if (p.at_end()) break;
    if (!p.expect_punct(',')) return false;
  }
  if (!p.leave()) return false;
  p.finish(m);
  return true;
}

// `extern`, `extern "C"`
bool abi(Parser& p) {
  Parser::Marker m = p.start(NodeKind::Abi);
  if (!p.expect_ident("extern")) return false;
  if (p.at_literal()) p.bump();
  p.finish(m);
  return true;
}

}  // namespace zarnik::syntax::grammar
