// The struct expansion.
#include "zarnik/derive/structs.h"

#include <initializer_list>

#include "syntax/printer.h"
#include "tokens/builder.h"
#include "zarnik/derive/docs.h"
#include "zarnik/derive/fields.h"
#include "zarnik/derive/methods.h"
#include "zarnik/derive/packed.h"

namespace zarnik::projection {

namespace {

// "«proj_vis» struct «name» «generics» «tail»", the where clause before
// braces and after parentheses (then `;`), with its doc text when the user
// named it (it goes before the block). `delimiter` is the fields'. A
// borrowing type the user names says that the item outlives the projection
// lifetime; one inside the block, which no one names, leaves that to the
// bounds the compiler infers from its fields (`T: 'pin` for `&'pin mut T`),
// which cost less to check.
void struct_projection_type(const Context& cx, Projection projection, Mutability mutability,
                            Place place, const TokenBuffer& fields, Delimiter delimiter,
                            TokenBuffer& out) {
  bool borrows = projection == Projection::Borrowed;
  const TokenBuffer& name = !borrows                        ? cx.proj.own_ident
                            : mutability == Mutability::Mut ? cx.proj.mut_ident
                                                            : cx.proj.ref_ident;
  if (place == Place::BeforeBlock) docs_for_projection_type(cx, projection, mutability, out);
  TokenBuilder b(out);
  b.append(cx.proj.vis).q("struct");
  b.append(name);
  if (borrows) {
    b.append(cx.proj.printed.decl);
  } else {
    b.append(cx.orig.printed.decl);
  }
  auto where = [&] {
    if (borrows && place == Place::BeforeBlock) {
      b.append(cx.proj.where_clause);
    } else {
      syntax::print_where_clause(b, cx.orig.generics.where_clause);
    }
  };
  if (delimiter == Delimiter::Parenthesis) {
    b.append(fields);
    where();
    b.q(";");
  } else {
    where();
    b.append(fields);
  }
}

// The projection types: the named ones before the block, the others into
// it, the named ones first, so that the output is written in order. A
// struct that holds itself gets no owned projection (see below).
void struct_projection_types(const Context& cx, const ProjectedFields& pf, Delimiter delimiter,
                             GenerateTokens& generate) {
  bool owned = cx.project_replace.span().present && !pf.holds_itself;
  bool own_named = cx.project_replace.ident() != kNone;
  for (Place place : {Place::BeforeBlock, Place::InBlock}) {
    bool named = place == Place::BeforeBlock;
    if (cx.project == named) {
      struct_projection_type(cx, Projection::Borrowed, Mutability::Mut, place, pf.mut_field_decls,
                             delimiter, generate.at(place));
    }
    if (cx.project_ref == named) {
      struct_projection_type(cx, Projection::Borrowed, Mutability::Shared, place,
                             pf.ref_field_decls, delimiter, generate.at(place));
    }
    if (owned && own_named == named) {
      struct_projection_type(cx, Projection::Owned, Mutability::Mut, place, pf.owned_field_decls,
                             delimiter, generate.at(place));
    }
  }
}

// A struct that holds itself by value cannot compile (E0072). Its trait
// impls, the owned projection and the methods' bodies would only add errors
// of their own (a cycle computing whether it needs dropping, a recursion
// limit finding its tail); without the projections, every call of them
// would. So it gets the borrowing projection types and methods, with bodies
// that never return.
Status struct_of_infinite_size(const Context& cx, const ProjectedFields& pf, Delimiter delimiter,
                               GenerateTokens& generate) {
  struct_projection_types(cx, pf, delimiter, generate);
  TokenBuffer never;
  TokenBuilder(never).q("loop {}");
  make_proj_impl(cx, never, never, nullptr, TokenRange{}, generate.at(Place::InBlock));
  return generate.finish_without_impls();
}

}  // namespace

Status parse_struct(const Context& cx, syntax::NodeRef fields, SpanTable& spans,
                    GenerateTokens& generate) {
  Status packed = ensure_not_packed(cx);
  if (!packed) return packed;
  Status valid = validate_struct(cx.orig.ident, cx.orig.tokens(), fields);
  if (!valid) return valid;
  bool tuple = fields.is(syntax::NodeKind::TupleFields);
  if (!tuple && !fields.is(syntax::NodeKind::NamedFields)) {
    return internal_error("struct fields of an unknown kind");
  }
  Array<TokenRange> pinned_types;
  Delimiter delimiter = tuple ? Delimiter::Parenthesis : Delimiter::Brace;
  Result<ProjectedFields> visited = visit_fields(cx, kNone, fields, delimiter, pinned_types);
  if (!visited) return visited.error();
  const ProjectedFields& pf = *visited;
  if (pf.holds_itself) return struct_of_infinite_size(cx, pf, delimiter, generate);

  struct_projection_types(cx, pf, delimiter, generate);

  TokenBuffer project_body, project_ref_body;
  TokenBuilder pb(project_body, cx.names.bindings());
  pb.q("let #this: *mut Self = self.get_unchecked_mut();");
  pb.append(cx.proj.mut_ident).append(pf.mut_place_inits);
  TokenBuilder rb(project_ref_body, cx.names.bindings());
  rb.q("let #this = self.get_ref();");
  rb.append(cx.proj.ref_ident).append(pf.ref_place_inits);

  make_proj_impl(cx, project_body, project_ref_body, &pf.replace_body, pf.unpinned_tail,
                 generate.at(Place::InBlock));
  if (cx.project_replace.span().present) make_sized_check(cx, generate.at(Place::InBlock));
  return generate.finish(pinned_types, spans);
}

}  // namespace zarnik::projection
