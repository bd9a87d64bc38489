// Printing generics and where clauses.
#include "syntax/printer.h"

namespace zarnik::syntax {

namespace {

// Prints generics lists and where clauses by copying ranges of the user's tokens into a
// TokenBuilder, adding only the punctuation or keyword that is missing. The four list printers
// differ only in the GenericsForm they pass to print_generics, which writes the brackets, the
// optional first lifetime and the commas. It hands each parameter to print_param, where the form
// decides which of its parts are left out. Unbounded drops the bounds from the list, and
// print_param_bounds writes the same bounds as predicates.
enum class GenericsForm : uint8_t { Decl, Impl, Unbounded, Type };

void print_node(TokenBuilder& b, NodeRef n) {
  if (n.valid()) b.append(n.tokens(), n.begin(), n.end());
}

void print_token(TokenBuilder& b, const TokenBuffer& tokens, uint32_t i) {
  // An absent token is skipped, so callers can pass the result of own_token unchecked.
  if (i != kNone) b.append(tokens, i, i + 1);
}

// A token the printer adds itself: always at the call site, whatever span
// the surrounding template uses.
void print_new_punct(TokenBuilder& b, char c) {
  // The builder's span is put back afterwards, so tokens the caller adds next keep the template's
  // span.
  SpanId saved = b.span();
  b.set_span(kCallSite);
  b.punct(c);
  b.set_span(saved);
}

void print_attrs(TokenBuilder& b, NodeRef param) {
  for (NodeRef c : children(param)) {
    if (c.is(NodeKind::Attr)) print_node(b, c);
  }
}

void print_param(TokenBuilder& b, NodeRef param, GenericsForm form) {
  const TokenBuffer& tokens = param.tokens();
  switch (param.kind()) {
    case NodeKind::LifetimeParam: {
      // The type form is an argument list, where Rust accepts no attributes on the entries.
      if (form != GenericsForm::Type) print_attrs(b, param);
      print_node(b, param.child(NodeKind::Lifetime));
      NodeRef bounds = param.child(NodeKind::LifetimeBounds);
      if (form != GenericsForm::Type && form != GenericsForm::Unbounded && bounds.valid()) {
        print_token(b, tokens, param.own_token(":"));
        print_node(b, bounds);
      }
      break;
    }
    case NodeKind::TypeParam: {
      if (form != GenericsForm::Type) print_attrs(b, param);
      print_node(b, param.child(NodeKind::Name));
      // Leaves before the bounds and the default: `T: Clone = u8` is printed as `T`.
      if (form == GenericsForm::Type || form == GenericsForm::Unbounded) break;
      NodeRef bounds = param.child(NodeKind::TypeBoundList);
      if (bounds.valid()) {
        print_token(b, tokens, param.own_token(":"));
        print_node(b, bounds);
      }
      // own_token skips child nodes, so the `=` inside a bound such as `Iterator<Item = u8>` is
      // not taken for the default's.
      uint32_t eq = param.own_token("=");
      if (form == GenericsForm::Decl && eq != kNone) {
        print_token(b, tokens, eq);
        print_node(b, param.first_child(NodeCategory::Type));
      }
      break;
    }
    case NodeKind::ConstParam: {
      if (form == GenericsForm::Type) {
        print_node(b, param.child(NodeKind::Name));
        break;
      }
      // Unbounded comes this way too: `: usize` is the parameter's type, not a bound, and a const
      // parameter is not valid without it.
      print_attrs(b, param);
      print_token(b, tokens, param.own_token("const"));
      print_node(b, param.child(NodeKind::Name));
      print_token(b, tokens, param.own_token(":"));
      print_node(b, param.first_child(NodeCategory::Type));
      uint32_t eq = param.own_token("=");
      if (form == GenericsForm::Decl && eq != kNone) {
        print_token(b, tokens, eq);
        print_node(b, param.child(NodeKind::ConstArg));
      }
      break;
    }
    default:
      break;
  }
}

void print_generics(TokenBuilder& b, const Generics& g, GenericsForm form) {
  bool has_params = g.params.valid() && g.params.count() > 0;
  bool has_lifetime = !g.first_lifetime.empty();
  // A written but empty `<>` prints nothing, unless a first lifetime has to go in it.
  if (!has_params && !has_lifetime) return;
  // Null when the item has no list of its own; the brackets then have to be made here.
  const TokenBuffer* tokens = g.params.valid() ? &g.params.tokens() : nullptr;
  NodeRef n = g.params.node();
  if (tokens != nullptr) {
    print_token(b, *tokens, n.begin());
  } else {
    print_new_punct(b, '<');
  }
  if (has_lifetime) {
    b.append(g.first_lifetime);
    // Without parameters no comma follows, giving `<'pin>` rather than `<'pin,>`.
    if (has_params) print_new_punct(b, ',');
  }
  if (has_params) {
    // The node's range is half-open and includes the brackets, so its last token is the `>`.
    uint32_t close = n.end() - 1;
    for (NodeRef param : g.params.params()) {
      print_param(b, param, form);
      // The comma belongs to the list, not to the parameter's range. In `<T, U>` the one after `T`
      // is copied; `U` ends at `close`, so nothing follows it. A trailing comma is kept.
      if (param.end() < close && tokens->is_punct(param.end(), ',')) {
        print_token(b, *tokens, param.end());
      } else if (param.next_sibling().valid()) {
        print_new_punct(b, ',');
      }
    }
  }
  if (tokens != nullptr) {
    print_token(b, *tokens, n.end() - 1);
  } else {
    print_new_punct(b, '>');
  }
}

}  // namespace

void print_decl_generics(TokenBuilder& b, const Generics& g) {
  print_generics(b, g, GenericsForm::Decl);
}
void print_impl_generics(TokenBuilder& b, const Generics& g) {
  print_generics(b, g, GenericsForm::Impl);
}
void print_type_generics(TokenBuilder& b, const Generics& g) {
  print_generics(b, g, GenericsForm::Type);
}
void print_unbounded_impl_generics(TokenBuilder& b, const Generics& g) {
  print_generics(b, g, GenericsForm::Unbounded);
}

void print_param_bounds(TokenBuilder& b, const Generics& g) {
  if (!g.params.valid()) return;
  for (NodeRef param : g.params.params()) {
    bool lifetime = param.is(NodeKind::LifetimeParam);
    // Const parameters have a type but no bounds, so they give no predicate.
    if (!lifetime && !param.is(NodeKind::TypeParam)) continue;
    NodeRef bounds = param.child(lifetime ? NodeKind::LifetimeBounds : NodeKind::TypeBoundList);
    uint32_t colon = param.own_token(":");
    if (!bounds.valid() || colon == kNone) continue;
    print_node(b, param.child(lifetime ? NodeKind::Lifetime : NodeKind::Name));
    print_token(b, param.tokens(), colon);
    print_node(b, bounds);
    print_new_punct(b, ',');
  }
}

void print_where_clause(TokenBuilder& b, ast::WhereClause w) {
  if (w.valid() && !w.empty()) print_node(b, w.node());
}

void print_where_clause_with(TokenBuilder& b, ast::WhereClause w, TokenRange pred) {
  if (w.valid()) {
    NodeRef n = w.node();
    b.append(n.tokens(), n.begin(), n.end());
    // An empty clause ends in `where` itself, and a comma there would not parse. `where T: Clone`
    // gets one before `pred`; `where T: Clone,` already has it.
    if (!w.empty() && !n.tokens().is_punct(n.end() - 1, ',')) print_new_punct(b, ',');
  } else {
    SpanId saved = b.span();
    b.set_span(kCallSite);
    b.ident("where");
    b.set_span(saved);
  }
  b.append(pred);
}

TokenRange lifetime_of(NodeRef lifetime_param) {
  NodeRef lt = lifetime_param.child(NodeKind::Lifetime);
  // Without a lifetime the range is empty but still points at a real buffer.
  return lt.valid() ? lt.range() : TokenRange{&lifetime_param.tokens(), 0, 0};
}

uint32_t param_name(NodeRef param) { return ast::name_token(param.child(NodeKind::Name)); }

}  // namespace zarnik::syntax
