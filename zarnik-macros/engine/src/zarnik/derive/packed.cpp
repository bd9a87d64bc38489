// The packed-representation check.
#include "zarnik/derive/packed.h"

#include "syntax/ast.h"
#include "syntax/parse.h"
#include "syntax/printer.h"
#include "tokens/builder.h"

namespace zarnik::projection {

namespace {

using syntax::NodeKind;
using syntax::NodeRef;

// The item's generics for the check: the parameters without their bounds,
// and a where clause with the item's predicates and those bounds (a
// function that bounds a parameter in both places draws a lint that the
// item itself does not).
void packed_fn_generics(TokenBuilder& b, const syntax::Generics& g) {
  syntax::print_unbounded_impl_generics(b, g);
}

void packed_fn_where_clause(TokenBuilder& b, const syntax::Generics& g) {
  TokenBuffer bounds;
  TokenBuilder bounds_builder(bounds);
  syntax::print_param_bounds(bounds_builder, g);
  if (bounds.size() == 0) {
    syntax::print_where_clause(b, g.where_clause);
  } else {
    syntax::print_where_clause_with(b, g.where_clause, TokenRange{&bounds, 0, bounds.size()});
  }
}

// The first `packed` item of `#[repr(...)]` lists, as an error.
Status packed_scan(const OrigType& orig, TypeKind kind) {
  for (NodeRef c : syntax::children(orig.item)) {
    if (!c.is(NodeKind::Attr)) continue;
    syntax::ast::Attr attr(c);
    if (!attr.is_list() || !attr.path().is_ident("repr")) continue;
    Result<syntax::Tree> list = syntax::parse(attr.args_inside(), syntax::Entry::MetaList);
    if (!list) return list.error();
    for (NodeRef meta : syntax::children(list->root())) {
      if (!meta.is(NodeKind::Meta)) continue;
      if (!syntax::ast::Path(meta.child(NodeKind::Path)).is_ident("packed")) continue;
      const char* message = kind == TypeKind::Enum
                                ? "#[repr(packed)] attribute should be applied to a struct or union"
                            : meta.own_token("=") != kNone
                                ? "#[repr(packed)] attribute should not be name-value pair"
                                : "#[zarnik] attribute may not be used on #[repr(packed)] types";
      return Error::spanned(meta.range(), Text::from_c_string(message));
    }
  }
  return Status();
}

}  // namespace

Status ensure_not_packed(const Context& cx, NodeRef fields, TokenBuffer& out) {
  const OrigType& orig = cx.orig;
  Status scan = packed_scan(orig, cx.kind);
  if (!scan || cx.kind == TypeKind::Enum) return scan;
  const TokenBuffer& src = orig.tokens();
  TokenBuilder b(out, cx.names.bindings());
  b.q("fn #assert_not_packed");
  packed_fn_generics(b, orig.generics);
  b.q("(#this: &").append(orig.ident_range());
  b.append(orig.printed.type);
  b.q(")");
  MaybeSpan replace = cx.project_replace.span();
  if (replace.present) {
    b.q("->");
    b.append_respanned(src, orig.ident, orig.ident + 1, replace.span);
    b.append_respanned(orig.printed.type, 0, orig.printed.type.size(), replace.span);
  }
  packed_fn_where_clause(b, orig.generics);
  b.q("{");
  uint32_t index = 0;
  if (fields.valid()) {
    for (NodeRef f : syntax::children(fields)) {
      if (f.is(NodeKind::NamedField)) {
        uint32_t name = syntax::ast::Field(f).ident();
        b.q("let _ = &#this.").append(src, name, name + 1).q(";");
      } else if (f.is(NodeKind::TupleField)) {
        b.q("let _ = &#this.").literal(decimal(index)).q(";");
      }
      ++index;
    }
  }
  if (replace.present) b.q("::core::panic!()");
  b.q("}");
  return Status();
}

}  // namespace zarnik::projection
