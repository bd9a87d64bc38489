// The enum expansion.
#include "zarnik/derive/enums.h"

#include "syntax/printer.h"
#include "tokens/builder.h"
#include "zarnik/derive/docs.h"
#include "zarnik/derive/fields.h"
#include "zarnik/derive/methods.h"
#include "zarnik/derive/packed.h"

namespace zarnik::projection {

namespace {

// "«proj_vis» enum «name» «generics» «where» { «variants» }"
void enum_projection_type(const Context& cx, const TokenBuffer& name, Projection projection,
                          const TokenBuffer& variants, TokenBuffer& out) {
  TokenBuilder b(out);
  b.append(cx.proj.vis).q("enum");
  b.append(name);
  // A borrowed projection holds references such as `&'pin mut T`, so it declares the projection
  // lifetime and needs the added bound that the item outlives it. An owned one holds `T` or
  // `PhantomData<T>` by value, so the item's own generics are enough.
  if (projection == Projection::Borrowed) {
    b.append(cx.proj.printed.decl);
    b.append(cx.proj.where_clause);
  } else {
    b.append(cx.orig.printed.decl);
    syntax::print_where_clause(b, cx.orig.generics.where_clause);
  }
  b.q("{").append(variants).q("}");
}

}  // namespace

// Every check and the visit of the variants come before the first append to `generate`, so a
// rejected enum leaves no half-written projection there.
Status parse_enum(const Context& cx, syntax::NodeRef variants, SpanTable& spans,
                  GenerateTokens& generate) {
  if (!variants.valid()) return internal_error("enum without a variant list");
  Status packed = ensure_not_packed(cx);
  if (!packed) return packed;
  Status valid = validate_enum(variants);
  if (!valid) return valid;
  // Collects across all variants in declaration order; a type pinned in two variants is listed
  // twice.
  Array<TokenRange> pinned_types;
  Result<VariantLists> visited = visit_variants(cx, variants, pinned_types);
  if (!visited) return visited.error();
  const VariantLists& lists = *visited;

  TokenBuffer& before = generate.at(Place::BeforeBlock);
  if (cx.project) {
    docs_for_projection_type(cx, Projection::Borrowed, Mutability::Mut, before);
    enum_projection_type(cx, cx.proj.mut_ident, Projection::Borrowed, lists.mut_variant_decls,
                         before);
  }
  if (cx.project_ref) {
    docs_for_projection_type(cx, Projection::Borrowed, Mutability::Shared, before);
    enum_projection_type(cx, cx.proj.ref_ident, Projection::Borrowed, lists.ref_variant_decls,
                         before);
  }
  if (cx.has_replace()) {
    docs_for_projection_type(cx, Projection::Owned, Mutability::Mut, before);
    enum_projection_type(cx, cx.proj.own_ident, Projection::Owned, lists.owned_variant_decls,
                         before);
  }

  // The bodies of the methods the expansion has.
  TokenBuffer project_body, project_ref_body, project_replace_body;
  if (cx.project) {
    // Matching through a reference binds each field by reference, and the arm pins the pinned ones
    // again: for `A(#[pin] T, u8)`, `E::A(__field0, __field1,) =>
    // P::A(Pin::new_unchecked(__field0), __field1,)`.
    TokenBuilder(project_body).q("match self.get_unchecked_mut() {").append(lists.mut_arms).q("}");
  }
  if (cx.project_ref) {
    // The arms have the same patterns and initialisers as the mutable ones; the shared reference
    // matched here makes the bindings `&_`.
    TokenBuilder(project_ref_body).q("match self.get_ref() {").append(lists.ref_arms).q("}");
  }
  if (cx.has_replace()) {
    // The reborrow keeps the match from moving the value: the arms read the unpinned fields out
    // and drop the pinned ones in place.
    TokenBuilder(project_replace_body, cx.names.bindings())
        .q("match &mut *#self_ptr {")
        .append(lists.replace_arms)
        .q("}");
  }

  // A body stays empty where the user did not name that projection.
  make_proj_impl(cx, project_body, project_ref_body, &project_replace_body, TokenRange{},
                 generate.at(Place::InBlock));
  return generate.finish(pinned_types, spans);
}

}  // namespace zarnik::projection
