// Building the derive context, and the shape checks of structs and enums.
#include "zarnik/derive/context.h"

#include <cstring>
#include <initializer_list>

#include "syntax/attr_lookup.h"
#include "syntax/projection_lifetime.h"
#include "syntax/projection_visibility.h"
#include "zarnik/derive/fresh_names.h"

namespace zarnik::projection {

namespace {

using syntax::NodeKind;
using syntax::NodeRef;

// Appends the name of a hidden item, "«prefix»«Ident»«suffix»" made from
// the item's name without `r#` and lengthened with `_` until the item's
// tokens do not use it, with the span of the item's name.
void make_item_name(const OrigType& orig, const FreshNames& fresh, Text prefix, Text suffix,
                    TokenBuffer& out) {
  const TokenBuffer& tokens = orig.tokens();
  String base = prefix;
  base += syntax::ast::plain_name(tokens.text_of(orig.ident));
  base += suffix;
  TokenBuilder b(out);
  fresh.append_name(base, tokens.tree_span(orig.ident), b);
}

// The user's Name, or the default one, "__«Ident»«suffix»".
void context_name(const OrigType& orig, const FreshNames& fresh, uint32_t given, Text suffix,
                  TokenBuffer& out) {
  // A name the user gave is copied as its own token, so it keeps its span and is not lengthened by
  // `fresh`. Only the default is: with suffix `Projection`, item `Foo` gets `__FooProjection`,
  // then `_` as needed.
  if (given != kNone) {
    out.append(orig.tokens(), given, given + 1);
  } else {
    make_item_name(orig, fresh, "__", suffix, out);
  }
}

// Looks for field nodes instead of for a child of whatever kind, so `{}` and `()` count as having
// no fields.
bool context_has_fields(NodeRef fields) {
  for (NodeRef c : syntax::children(fields)) {
    if (c.is(NodeKind::NamedField) || c.is(NodeKind::TupleField)) return true;
  }
  return false;
}

// `list` (`<'a, T>`) with `lifetime` and a comma after its `<`.
void insert_after_open(const TokenBuffer& list, TokenRange lifetime, TokenBuffer& out) {
  // Token 0 must be the `<`, so an empty `list` may not come here. With `'pin`, `<'a, T>` becomes
  // `<'pin, 'a, T>`.
  TokenBuilder(out).append(list, 0, 1).append(lifetime).punct(',').append(list, 1, list.size());
}

}  // namespace

// Everything goes into the one buffer `tokens`, and each name is a range that points at that
// member. The ranges therefore belong to this object at its present address: a copy's ranges would
// still refer to the buffer of the first.
void HiddenNames::init(const FreshNames& fresh, const TokenBuffer& runtime_path, bool given) {
  tokens.tokens.reserve(32);
  // Each name is the range of what `write` appends.
  auto range_of = [&](uint32_t begin) { return TokenRange{&tokens, begin, tokens.size()}; };
  TokenBuilder b(tokens);
  uint32_t at = tokens.size();
  b.append(runtime_path, 0, runtime_path.size());
  runtime = range_of(at);
  at = tokens.size();
  fresh.append_name("_zarnik", kCallSite, b);
  alias = range_of(at);
  at = tokens.size();
  // Gives `use PATH as ALIAS;` for a path the user named, else `extern crate zarnik as ALIAS;`.
  // Both need `runtime` and `alias` to be set already.
  if (given) {
    b.q("use").append(runtime);
  } else {
    b.q("extern crate zarnik");
  }
  b.q("as").append(alias).q(";");
  alias_decl = range_of(at);
  struct Name {
    TokenRange* range;
    const char* base;
    SpanId span;
  };
  for (Name name :
       {Name{&self_ptr, "__self_ptr", kMixedSite}, Name{&replacement, "__replacement", kMixedSite},
        Name{&guard, "__guard", kMixedSite}, Name{&result, "__result", kMixedSite},
        Name{&this_, "__this", kMixedSite}, Name{&assert_sized, "__assert_sized", kCallSite}}) {
    at = tokens.size();
    fresh.append_name(Text::from_c_string(name.base), name.span, b);
    *name.range = range_of(at);
  }
  field_prefix = fresh.prefix("__field");
  // The table copies the ranges, so it is filled only after each of them has been set above.
  const Binding bound[kBindings] = {
      {"zarnik", alias, Binding::Builder},  // the most used first
      {"runtime", runtime},
      {"self_ptr", self_ptr},
      {"replacement", replacement},
      {"guard", guard},
      {"result", result},
      {"this", this_},
      {"assert_sized", assert_sized},
  };
  for (uint32_t i = 0; i < kBindings; ++i) table_[i] = bound[i];
}

void HiddenNames::append_field_binding(uint32_t index, TokenBuilder& b) const {
  // Written on the stack: one per field in each of four lists.
  char text[48];
  // A uint32_t has at most 10 decimal digits, so prefix plus 10 must fit in `text`. A longer
  // prefix, which `fresh` may produce, takes the slower way through a String.
  uint32_t n = field_prefix.size();
  if (n + 10 > sizeof text) {
    b.ident(field_prefix + decimal(index), kCallSite);
    return;
  }
  std::memcpy(text, field_prefix.data(), n);
  char digits[10];
  uint32_t count = 0;
  // Digits come out lowest first and are copied back in reverse: 12 is stored as `2`, `1` and
  // written as `12`. The loop runs once even for index 0, which gives `0`.
  do {
    digits[count++] = static_cast<char>('0' + index % 10);
    index /= 10;
  } while (index != 0);
  while (count > 0) text[n++] = digits[--count];
  b.ident(Text(text, n), kCallSite);
}

void PrintedGenerics::print(const syntax::Generics& g) {
  TokenBuilder to_decl(decl), to_impl(impl), to_type(type);
  syntax::print_decl_generics(to_decl, g);
  syntax::print_impl_generics(to_impl, g);
  syntax::print_type_generics(to_type, g);
}

// Derives the three lists from those already printed for the item, so `item` must have been
// printed before. An item without generics has no `<` to insert after, and its lists are printed
// from `g` in full.
void PrintedGenerics::print_with_lifetime(const syntax::Generics& g, const PrintedGenerics& item) {
  if (item.type.size() == 0) {
    print(g);
    return;
  }
  insert_after_open(item.decl, g.first_lifetime, decl);
  insert_after_open(item.impl, g.first_lifetime, impl);
  insert_after_open(item.type, g.first_lifetime, type);
}

// The order matters: the arguments are corrected first, since the names, the flags and the stored
// copies below are all taken from them. A mistake in an argument is noted and the work goes on;
// only a returned error stops the derive.
Status Context::init(NodeRef item, TypeKind item_kind, SpanTable& spans, FirstError& mistake) {
  Result<Args> parsed = parse_args(item, spans, mistake);
  if (!parsed) return parsed.error();
  Args& args = *parsed;
  const TokenBuffer& tokens = item.tokens();

  orig.item = item;
  if (item_kind == TypeKind::Struct) {
    syntax::ast::Struct s(item);
    orig.vis = s.vis();
    orig.ident = s.ident();
    orig.generics = syntax::Generics{s.generics(), s.where_clause(), {}};
  } else {
    syntax::ast::Enum e(item);
    orig.vis = e.vis();
    orig.ident = e.ident();
    orig.generics = syntax::Generics{e.generics(), e.where_clause(), {}};
  }
  if (orig.ident == kNone) return internal_error("item without a name");
  orig.printed.print(orig.generics);
  FreshNames fresh(orig.range());

  // A name that is the item's own gives way to one of the derive's making.
  for (uint32_t* name : {&args.project, &args.project_ref, &args.project_replace.name}) {
    // Clearing the name makes it count as not given. For `project = Foo` on `Foo`, `project` ends
    // up false and the projection is called `__FooProjection`.
    if (*name != kNone && tokens.same_name(*name, orig.ident)) {
      mistake.note(
          Error::at(tokens.tree_span(*name),
                    "name `" + tokens.text_of(*name) + "` is the same as the original type name"));
      *name = kNone;
    }
  }
  // Keeps the rule that `Named` has a name. On a struct the argument then acts like a bare
  // `project_replace`; on an enum it goes on to the next check, which drops it.
  if (args.project_replace.kind == ProjReplace::Named && args.project_replace.name == kNone) {
    args.project_replace.kind = ProjReplace::Unnamed;
  }
  // An enum's owned projection is one the user matches on: it needs a name.
  if (item_kind == TypeKind::Enum && args.project_replace.kind == ProjReplace::Unnamed) {
    mistake.note(Error::at(args.project_replace.span().span,
                           "`project_replace` argument requires a value when used on enums"));
    args.project_replace = ProjReplace();
  }

  String lifetime_name = fresh.lifetime("'pin");
  TokenBuilder(proj.lifetime).q(lifetime_name);

  // Works on a copy, because `orig.generics` must stay free of the new lifetime: it is still read
  // below, for the bound and for the where clause.
  proj.generics = orig.generics;
  TokenBuffer pred;
  syntax::insert_lifetime_and_bound(proj.generics, proj.lifetime_range(), orig.generics,
                                    orig.ident_range(), pred);
  proj.printed.print_with_lifetime(proj.generics, orig.printed);
  TokenBuilder where(proj.where_clause);
  syntax::print_where_clause_with(where, orig.generics.where_clause,
                                  TokenRange{&pred, 0, pred.size()});

  context_name(orig, fresh, args.project_replace.ident(), "ProjectionOwned", proj.own_ident);
  project = args.project != kNone;
  project_ref = args.project_ref != kNone;
  syntax::determine_visibility(orig.vis, proj.vis);
  context_name(orig, fresh, args.project, "Projection", proj.mut_ident);
  context_name(orig, fresh, args.project_ref, "ProjectionRef", proj.ref_ident);

  names.init(fresh, args.runtime, args.runtime_given);
  kind = item_kind;
  pinned_drop = args.pinned_drop;
  unpin_impl = args.unpin_impl;
  project_replace = args.project_replace;
  attribute_site = args.attribute_site;
  return Status();
}

Status validate_struct(uint32_t ident, const TokenBuffer& tokens, NodeRef fields) {
  Text message = "#[zarnik] attribute may not be used on structs with zero fields";
  // A struct without a field list has no range to show, so the error points at its name; for `{}`
  // or `()` it points at the list.
  if (!fields.valid()) return Error::at(tokens.tree_span(ident), message);
  if (context_has_fields(fields)) return Status();
  return Error::spanned(fields.range(), message);
}

Status validate_enum(NodeRef variants) {
  const TokenBuffer& tokens = variants.tokens();
  if (!variants.first_child().valid()) {
    // With no variants there is nothing between the braces to underline, so the error takes the
    // first token of the list.
    return Error::at(tokens.tree_span(variants.begin()),
                     "#[zarnik] attribute may not be used on enums without variants");
  }
  bool has_field = false;
  for (NodeRef v : syntax::children(variants)) {
    if (!v.is(NodeKind::Variant)) continue;
    syntax::ast::Variant variant(v);
    if (NodeRef discriminant = variant.discriminant()) {
      return Error::spanned(discriminant.range(),
                            "#[zarnik] attribute may not be used on enums with discriminants");
    }
    if (NodeRef pin = syntax::SliceExt::find(v, "pin")) {
      return Error::spanned(pin.range(),
                            "#[pin] attribute may only be used on fields of structs or variants");
    }
    NodeRef fields = variant.fields();
    if (fields.valid() && context_has_fields(fields)) has_field = true;
  }
  // One variant with a field is enough: `enum E { A, B(T) }` passes. This comes after the loop, so
  // a discriminant or a `#[pin]` on a variant is reported first. The range leaves out the two
  // braces.
  if (!has_field) {
    return Error::spanned(tokens, variants.begin() + 1, variants.end() - 1,
                          "#[zarnik] attribute may not be used on enums with zero fields");
  }
  return Status();
}

}  // namespace zarnik::projection
