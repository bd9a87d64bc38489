// The field walk and the per-variant lists of an enum.
#include "zarnik/derive/fields.h"

#include <initializer_list>

#include "syntax/ast.h"
#include "tokens/builder.h"
#include "utils/attrs.h"

namespace zarnik::projection {

namespace {

using syntax::NodeKind;
using syntax::NodeRef;

NodeRef fields_type_of(NodeRef field) { return field.first_child(syntax::NodeCategory::Type); }

// Appends the field type `ty` after `&'pin mut`: in parentheses only where a
// reference would otherwise take in less than the type (`dyn A + B`).
TokenBuilder& fields_referenced_type(TokenBuilder& b, NodeRef ty) {
  bool bounds = ty.is(NodeKind::TraitObjectType) || ty.is(NodeKind::ImplTraitType);
  if (!bounds) return b.append(ty.range());
  return b.q("(").append(ty.range()).q(")");
}

}  // namespace

Result<ProjectedFields> visit_fields(const Context& cx, uint32_t variant, NodeRef fields,
                                     Delimiter delimiter, Array<NodeRef>& pinned_types) {
  const TokenBuffer& src = fields.tokens();
  const TokenBuffer& lifetime = cx.proj.lifetime;
  Result<ProjectedFields> result{ProjectedFields{}};
  ProjectedFields& out = *result;
  // Each list is built inside its group; `owned_inits` goes into the owned
  // projection's initialiser group.
  TokenBuffer owned_group, pinned_bindings;
  Bindings names = cx.names.bindings();
  TokenBuilder pat(out.binding_pattern, names), init(out.projected_inits, names),
      mut_decl(out.mut_field_decls, names), ref_decl(out.ref_field_decls, names),
      owned_decl(out.owned_field_decls, names), owned_init(owned_group, names);
  for (TokenBuilder* b : {&pat, &init, &mut_decl, &ref_decl, &owned_decl, &owned_init}) {
    b->open(delimiter);
  }
  uint32_t index = 0;
  for (NodeRef f : syntax::children(fields)) {
    if (!f.is(NodeKind::NamedField) && !f.is(NodeKind::TupleField)) continue;
    syntax::ast::Field field(f);
    bool named = field.is_named();
    uint32_t name = field.ident(), colon = field.colon();
    if (named && (name == kNone || colon == kNone)) return internal_error("field without a name");
    NodeRef ty = fields_type_of(f);
    if (!ty.valid()) return internal_error("field without a type");
    // «binding»: the field's own local, which no name of the user's (a
    // constant or unit struct named like the field, say) can capture.
    uint32_t field_index = index++;
    auto binding = [&](TokenBuilder& b) -> TokenBuilder& {
      cx.names.append_field_binding(field_index, b);
      return b;
    };
    // «name»«colon», nothing for a tuple field.
    auto name_colon = [&](TokenBuilder& b) -> TokenBuilder& {
      if (named) b.append(src, name, name + 1).append(src, colon, colon + 1);
      return b;
    };
    NodeRef vis = f.child(NodeKind::Visibility);
    // «vis» «name»«colon»
    auto head = [&](TokenBuilder& b) -> TokenBuilder& {
      if (vis.valid()) b.append(vis.range());
      return name_colon(b);
    };
    binding(name_colon(pat)).q(",");

    Result<uint32_t> pin = utils::SliceExt::position_exact(f, "pin");
    if (!pin) return pin.error();
    bool pinned = *pin != kNone;

    out.unpinned_tail = pinned ? TokenRange{} : ty.range();
    if (pinned) {
      binding(name_colon(init).q("#zarnik::__private::Pin::new_unchecked(")).q("),");
      head(mut_decl).q("#runtime::__private::Pin<&").append(lifetime).q("mut");
      fields_referenced_type(mut_decl, ty).q(">,");
      head(ref_decl).q("#runtime::__private::Pin<&").append(lifetime);
      fields_referenced_type(ref_decl, ty).q(">,");
      head(owned_decl).q("#runtime::__private::PhantomData<").append(ty.range()).q(">,");
      name_colon(owned_init).q("#zarnik::__private::PhantomData,");
      pinned_types.push_back(ty);
      TokenBuilder pb(pinned_bindings);
      binding(pb);
    } else {
      binding(name_colon(init)).q(",");
      fields_referenced_type(head(mut_decl).q("&").append(lifetime).q("mut"), ty).q(",");
      fields_referenced_type(head(ref_decl).q("&").append(lifetime), ty).q(",");
      head(owned_decl).append(ty.range()).q(",");
      binding(name_colon(owned_init).q("#zarnik::__private::ptr::read(")).q("),");
    }
  }
  for (TokenBuilder* b : {&pat, &init, &mut_decl, &ref_decl, &owned_decl, &owned_init}) {
    b->close();
  }
  proj_own_body(cx, variant, &owned_group, pinned_bindings, out.replace_body);
  return result;
}

void proj_own_body(const Context& cx, uint32_t variant, const TokenBuffer* fields_group,
                   const TokenBuffer& pinned_bindings, TokenBuffer& out) {
  TokenBuilder b(out, cx.names.bindings());
  b.q("let #result =");
  b.append(cx.proj.own_ident);
  if (variant != kNone) b.q("::").append(cx.orig.tokens(), variant, variant + 1);
  if (fields_group != nullptr) b.append(*fields_group);
  b.q("; {");
  for (uint32_t i = pinned_bindings.size(); i-- > 0;) {
    b.q("let #guard = #zarnik::__private::UnsafeDropInPlaceGuard::new(");
    b.append(pinned_bindings, i, i + 1).q(");");
  }
  b.q("} #result");
}

Result<VariantLists> visit_variants(const Context& cx, NodeRef variants,
                                    Array<NodeRef>& pinned_types) {
  Result<VariantLists> result{VariantLists{}};
  VariantLists& lists = *result;
  TokenBuilder mut_decls(lists.mut_variant_decls), ref_decls(lists.ref_variant_decls),
      owned_decls(lists.owned_variant_decls), mut_arms(lists.mut_arms), ref_arms(lists.ref_arms),
      replace_arms(lists.replace_arms);
  const TokenBuffer& src = variants.tokens();
  for (NodeRef v : syntax::children(variants)) {
    if (!v.is(NodeKind::Variant)) continue;
    syntax::ast::Variant variant(v);
    uint32_t name = variant.ident();
    if (name == kNone) return internal_error("variant without a name");
    TokenRange vname{&src, name, name + 1};
    NodeRef fields = variant.fields();
    ProjectedFields projected;
    if (fields.is(NodeKind::NamedFields) || fields.is(NodeKind::TupleFields)) {
      Delimiter d = fields.is(NodeKind::NamedFields) ? Delimiter::Brace : Delimiter::Parenthesis;
      Result<ProjectedFields> visited = visit_fields(cx, name, fields, d, pinned_types);
      if (!visited) return visited.error();
      projected = move(*visited);
    } else {
      proj_own_body(cx, name, nullptr, TokenBuffer(), projected.replace_body);
    }

    mut_decls.append(vname).append(projected.mut_field_decls).q(",");
    ref_decls.append(vname).append(projected.ref_field_decls).q(",");
    owned_decls.append(vname).append(projected.owned_field_decls).q(",");

    mut_arms.q("Self::").append(vname).append(projected.binding_pattern).q("=>");
    mut_arms.append(cx.proj.mut_ident).q("::").append(vname);
    mut_arms.append(projected.projected_inits).q(",");
    ref_arms.q("Self::").append(vname).append(projected.binding_pattern).q("=>");
    ref_arms.append(cx.proj.ref_ident).q("::").append(vname);
    ref_arms.append(projected.projected_inits).q(",");
    replace_arms.q("Self::").append(vname).append(projected.binding_pattern).q("=> {");
    replace_arms.append(projected.replace_body).q("}");
  }
  return result;
}

}  // namespace zarnik::projection
