// The field walk and the per-variant lists of an enum.
#include "zarnik/derive/fields.h"

#include <string>

#include "syntax/ast.h"
#include "tokens/builder.h"
#include "utils/attrs.h"

namespace zarnik::projection {

namespace {

using syntax::NodeKind;
using syntax::NodeRef;

NodeRef fields_type_of(NodeRef field) {
  for (NodeRef c : syntax::children(field)) {
    if (syntax::ast::is_type(c.kind())) return c;
  }
  return NodeRef();
}

// One group with the call-site span around `tokens`.
void surround(Delimiter delimiter, const TokenBuffer& tokens, TokenBuffer& out) {
  TokenBuilder b(out);
  b.open(delimiter);
  append_all(b, tokens);
  b.close();
}

}  // namespace

Result<ProjectedFields> visit_fields(Context& cx, uint32_t variant, NodeRef fields,
                                     Delimiter delimiter) {
  const TokenBuffer& src = fields.tokens();
  const TokenBuffer& lifetime = cx.proj.lifetime;
  TokenBuffer pattern, inits, mut_decls, ref_decls, owned_decls, owned_inits, pinned_bindings;
  TokenBuilder pat(pattern), init(inits), mut_decl(mut_decls), ref_decl(ref_decls),
      owned_decl(owned_decls), owned_init(owned_inits);
  uint32_t index = 0;
  for (NodeRef f : syntax::children(fields)) {
    if (!f.is(NodeKind::NamedField) && !f.is(NodeKind::TupleField)) continue;
    syntax::ast::Field field(f);
    TokenBuffer binding;
    TokenBuffer name_colon;  // «name»«colon», empty for a tuple field
    if (field.is_named()) {
      binding.append(src, field.ident(), field.ident() + 1);
      name_colon.append(src, field.ident(), field.ident() + 1);
      name_colon.append(src, field.colon(), field.colon() + 1);
    } else {
      TokenBuilder(binding).ident("_" + std::to_string(index));
    }
    ++index;
    append_all(pat, binding).q(",");

    Result<uint32_t> pin = utils::SliceExt::position_exact(f, "pin");
    if (!pin) return pin.error();
    bool pinned = *pin != kNone;

    NodeRef ty = fields_type_of(f);
    if (!ty.valid()) return internal_error("field without a type");
    TokenBuffer vis;
    if (NodeRef v = f.child(NodeKind::Visibility)) vis.append(src, v.begin(), v.end());

    if (pinned) {
      append_all(init, name_colon).q("_zarnik::__private::Pin::new_unchecked(");
      append_all(init, binding).q("),");
      append_all(append_all(mut_decl, vis), name_colon).q("::zarnik::__private::Pin<&");
      append_all(mut_decl, lifetime).q("mut (").append(ty.range()).q(")>,");
      append_all(append_all(ref_decl, vis), name_colon).q("::zarnik::__private::Pin<&");
      append_all(ref_decl, lifetime).q("(").append(ty.range()).q(")>,");
      append_all(append_all(owned_decl, vis), name_colon).q("::zarnik::__private::PhantomData<");
      owned_decl.append(ty.range()).q(">,");
      append_all(owned_init, name_colon).q("_zarnik::__private::PhantomData,");
      cx.pinned_fields.push_back(ty);
      pinned_bindings.append(binding, 0, binding.size());
    } else {
      append_all(init, binding).q(",");
      append_all(append_all(mut_decl, vis), name_colon).q("&");
      append_all(mut_decl, lifetime).q("mut (").append(ty.range()).q("),");
      append_all(append_all(ref_decl, vis), name_colon).q("&");
      append_all(ref_decl, lifetime).q("(").append(ty.range()).q("),");
      append_all(append_all(owned_decl, vis), name_colon).append(ty.range()).q(",");
      append_all(owned_init, name_colon).q("_zarnik::__private::ptr::read(");
      append_all(owned_init, binding).q("),");
    }
  }

  Result<ProjectedFields> result{ProjectedFields{}};
  ProjectedFields& out = *result;
  surround(delimiter, pattern, out.binding_pattern);
  surround(delimiter, inits, out.projected_inits);
  surround(delimiter, mut_decls, out.mut_field_decls);
  surround(delimiter, ref_decls, out.ref_field_decls);
  surround(delimiter, owned_decls, out.owned_field_decls);
  TokenBuffer owned_group;
  surround(delimiter, owned_inits, owned_group);
  proj_own_body(cx, variant, &owned_group, pinned_bindings, out.replace_body);
  return result;
}

void proj_own_body(const Context& cx, uint32_t variant, const TokenBuffer* fields_group,
                   const TokenBuffer& pinned_bindings, TokenBuffer& out) {
  TokenBuilder b(out);
  b.q("let __result =");
  append_all(b, cx.proj.own_ident);
  if (variant != kNone) b.q("::").append(cx.orig.tokens(), variant, variant + 1);
  if (fields_group != nullptr) append_all(b, *fields_group);
  b.q("; {");
  for (uint32_t i = pinned_bindings.size(); i-- > 0;) {
    b.q("let __guard = _zarnik::__private::UnsafeDropInPlaceGuard::new(");
    b.append(pinned_bindings, i, i + 1).q(");");
  }
  b.q("} __result");
}

Result<VariantLists> visit_variants(Context& cx, NodeRef variants) {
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
    TokenRange vname{&src, name, name + 1};
    NodeRef fields = variant.fields();
    ProjectedFields projected;
    if (fields.is(NodeKind::NamedFields) || fields.is(NodeKind::TupleFields)) {
      Delimiter d = fields.is(NodeKind::NamedFields) ? Delimiter::Brace : Delimiter::Parenthesis;
      Result<ProjectedFields> visited = visit_fields(cx, name, fields, d);
      if (!visited) return visited.error();
      projected = std::move(*visited);
    } else {
      proj_own_body(cx, name, nullptr, TokenBuffer(), projected.replace_body);
    }

    append_all(mut_decls.append(vname), projected.mut_field_decls).q(",");
    append_all(ref_decls.append(vname), projected.ref_field_decls).q(",");
    append_all(owned_decls.append(vname), projected.owned_field_decls).q(",");

    append_all(mut_arms.q("Self::").append(vname), projected.binding_pattern).q("=>");
    append_all(mut_arms, cx.proj.mut_ident).q("::").append(vname);
    append_all(mut_arms, projected.projected_inits).q(",");
    append_all(ref_arms.q("Self::").append(vname), projected.binding_pattern).q("=>");
    append_all(ref_arms, cx.proj.ref_ident).q("::").append(vname);
    append_all(ref_arms, projected.projected_inits).q(",");
    append_all(replace_arms.q("Self::").append(vname), projected.binding_pattern).q("=> {");
    append_all(replace_arms, projected.replace_body).q("}");
  }
  return result;
}

}  // namespace zarnik::projection
