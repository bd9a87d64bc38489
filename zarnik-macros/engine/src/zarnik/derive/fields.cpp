// The field lists of the projections, and the per-variant lists of an enum.
#include "zarnik/derive/fields.h"

#include "syntax/ast.h"
#include "syntax/attr_lookup.h"
#include "syntax/printer.h"
#include "tokens/builder.h"

namespace zarnik::projection {

namespace {

using syntax::NodeKind;
using syntax::NodeRef;

// One field as the lists write it.
struct FieldParts {
  TokenRange vis;         // `pub(crate)`, or empty
  TokenRange name_colon;  // `a:`, empty for a tuple field
  NodeRef ty;
  bool pinned = false;
};

// The fields of `fields` in order, their pinned types appended to
// `pinned_types`.
Result<Array<FieldParts>> fields_parts(NodeRef fields, Array<TokenRange>& pinned_types) {
  Result<Array<FieldParts>> result{Array<FieldParts>{}};
  Array<FieldParts>& parts = *result;
  const TokenBuffer& src = fields.tokens();
  for (NodeRef f : syntax::children(fields)) {
    if (!f.is(NodeKind::NamedField) && !f.is(NodeKind::TupleField)) continue;
    syntax::ast::Field field(f);
    FieldParts part;
    if (field.is_named()) {
      uint32_t name = field.ident(), colon = field.colon();
      if (name == kNone || colon != name + 1) return internal_error("field without a name");
      part.name_colon = TokenRange{&src, name, colon + 1};
    }
    NodeRef vis = f.child(NodeKind::Visibility);
    if (vis.valid()) part.vis = vis.range();
    part.ty = f.first_child(syntax::NodeCategory::Type);
    if (!part.ty.valid()) return internal_error("field without a type");
    Result<uint32_t> pin = syntax::SliceExt::position_exact(f, "pin");
    if (!pin) return pin.error();
    part.pinned = *pin != kNone;
    if (part.pinned) pinned_types.push_back(part.ty.range());
    parts.push_back(part);
  }
  return result;
}

// The field type `ty` after `&'pin mut`: in parentheses only where a
// reference would otherwise take in less than the type (`dyn A + B`).
void fields_referenced_type(TokenBuilder& b, NodeRef ty) {
  bool bounds = ty.is(NodeKind::TraitObjectType) || ty.is(NodeKind::ImplTraitType);
  if (!bounds) {
    b.append(ty.range());
  } else {
    b.q("(").append(ty.range()).q(")");
  }
}

// { a: __field0, b: __field1, }
void fields_binding_pattern(const Context& cx, const Array<FieldParts>& fields, Delimiter d,
                            TokenBuffer& out) {
  TokenBuilder b(out);
  b.open(d);
  for (uint32_t i = 0; i < fields.size(); ++i) {
    b.append(fields[i].name_colon);
    cx.names.append_field_binding(i, b);
    b.q(",");
  }
  b.close();
}

// { a: Pin::new_unchecked(__field0), b: __field1, }
void fields_projected_inits(const Context& cx, const Array<FieldParts>& fields, Delimiter d,
                            TokenBuffer& out) {
  TokenBuilder b(out, cx.names.bindings());
  b.open(d);
  for (uint32_t i = 0; i < fields.size(); ++i) {
    b.append(fields[i].name_colon);
    if (fields[i].pinned) {
      b.q("#zarnik::__private::Pin::new_unchecked(");
      cx.names.append_field_binding(i, b);
      b.q("),");
    } else {
      cx.names.append_field_binding(i, b);
      b.q(",");
    }
  }
  b.close();
}

// Field `index`'s member after `.`: its name, or its index.
void fields_member(TokenBuilder& b, const FieldParts& f, uint32_t index) {
  if (f.name_colon.empty()) {
    b.literal(decimal(index));
  } else {
    b.append(*f.name_colon.buffer, f.name_colon.begin, f.name_colon.begin + 1);
  }
}

// { a: Pin::new_unchecked(&mut (*__this).a), b: &mut (*__this).b, }, or
// with `&__this.a`: a struct's fields borrowed through the pointer (or the
// shared reference) to it. The compiler tracks no borrow made through
// either, so checking the method costs the same for each field however
// many there are, where bindings of every field, each live until the last
// is made, cost more for each field the more there are.
void fields_place_inits(const Context& cx, const Array<FieldParts>& fields, Delimiter d,
                        Mutability mutability, TokenBuffer& out) {
  bool mut = mutability == Mutability::Mut;
  TokenBuilder b(out, cx.names.bindings());
  b.open(d);
  for (uint32_t i = 0; i < fields.size(); ++i) {
    const FieldParts& f = fields[i];
    b.append(f.name_colon);
    if (f.pinned) b.q("#zarnik::__private::Pin::new_unchecked(");
    if (mut) {
      b.q("&mut (*#this).");
    } else {
      b.q("&#this.");
    }
    fields_member(b, f, i);
    b.q(f.pinned ? Text("),") : Text(","));
  }
  b.close();
}

// { «vis» a: Pin<&'pin mut T>, «vis» b: &'pin mut u8, }, and without `mut`
void fields_borrowed_decls(const Context& cx, const Array<FieldParts>& fields, Delimiter d,
                           Mutability mutability, TokenBuffer& out) {
  Text mut_kw = mutability == Mutability::Mut ? Text("mut") : Text();
  TokenBuilder b(out, cx.names.bindings());
  b.open(d);
  for (const FieldParts& f : fields) {
    b.append(f.vis).append(f.name_colon);
    if (f.pinned) {
      b.q("#runtime::__private::Pin<&").append(cx.proj.lifetime).q(mut_kw);
      fields_referenced_type(b, f.ty);
      b.q(">,");
    } else {
      b.q("&").append(cx.proj.lifetime).q(mut_kw);
      fields_referenced_type(b, f.ty);
      b.q(",");
    }
  }
  b.close();
}

// { «vis» a: PhantomData<T>, «vis» b: u8, }
void fields_owned_decls(const Context& cx, const Array<FieldParts>& fields, Delimiter d,
                        TokenBuffer& out) {
  TokenBuilder b(out, cx.names.bindings());
  b.open(d);
  for (const FieldParts& f : fields) {
    b.append(f.vis).append(f.name_colon);
    if (f.pinned) {
      b.q("#runtime::__private::PhantomData<").append(f.ty.range()).q(">,");
    } else {
      b.append(f.ty.range()).q(",");
    }
  }
  b.close();
}

// Field `i` where project_replace reads it or drops it in place: a
// variant's binding (`__field1`), or a struct's field through the pointer
// to it (`&(*__self_ptr).b`, `&mut` to drop it), which, like the borrows of
// `project`, the compiler does not track.
void fields_replace_access(const Context& cx, uint32_t variant, const FieldParts& f, uint32_t i,
                           Mutability mutability, TokenBuilder& b) {
  if (variant != kNone) {
    cx.names.append_field_binding(i, b);
    return;
  }
  b.q(mutability == Mutability::Mut ? Text("&mut (*#self_ptr).") : Text("&(*#self_ptr)."));
  fields_member(b, f, i);
}

// let __result = «Own»::«V» { a: PhantomData, b: ptr::read(__field1), };
// { let __guard = UnsafeDropInPlaceGuard::new(__field0); } __result
//
// Moves the unpinned fields out, then drops the pinned ones in place, in
// field order: the guards drop in the reverse of their declaration.
// `fields` is null for a unit variant.
void fields_replace_body(const Context& cx, uint32_t variant, const Array<FieldParts>* fields,
                         Delimiter d, TokenBuffer& out) {
  TokenBuilder b(out, cx.names.bindings());
  b.q("let #result =").append(cx.proj.own_ident);
  if (variant != kNone) b.q("::").append(cx.orig.tokens(), variant, variant + 1);
  if (fields != nullptr) {
    b.open(d);
    for (uint32_t i = 0; i < fields->size(); ++i) {
      const FieldParts& f = (*fields)[i];
      b.append(f.name_colon);
      if (f.pinned) {
        b.q("#zarnik::__private::PhantomData,");
      } else {
        b.q("#zarnik::__private::ptr::read(");
        fields_replace_access(cx, variant, f, i, Mutability::Shared, b);
        b.q("),");
      }
    }
    b.close();
  }
  b.q("; {");
  for (uint32_t i = fields != nullptr ? fields->size() : 0; i-- > 0;) {
    const FieldParts& f = (*fields)[i];
    if (!f.pinned) continue;
    b.q("let #guard = #zarnik::__private::UnsafeDropInPlaceGuard::new(");
    fields_replace_access(cx, variant, f, i, Mutability::Mut, b);
    b.q(");");
  }
  b.q("} #result");
}

// Whether `ty` is the item's own type by value: its path, with or without
// generic arguments.
bool fields_is_item_itself(const Context& cx, NodeRef ty) {
  ty = syntax::ast::strip_invisible_type(ty);
  if (!ty.is(NodeKind::PathType)) return false;
  syntax::ast::PathType path_type(ty);
  syntax::ast::Path path = path_type.path();
  if (path_type.qself().valid() || path.has_leading_colon() || path.segment_count() != 1) {
    return false;
  }
  Text name = syntax::ast::plain_name(cx.orig.tokens().text_of(cx.orig.ident));
  if (!ty.tokens().is_name(syntax::ast::PathSegment(path.segment(0)).ident(), name)) return false;
  // In `struct S<S> { a: S }` the field's `S` is the parameter.
  if (cx.orig.generics.params.valid()) {
    for (NodeRef param : cx.orig.generics.params.params()) {
      uint32_t param_name = syntax::param_name(param);
      if (param_name != kNone && cx.orig.tokens().is_name(param_name, name)) return false;
    }
  }
  return true;
}

}  // namespace

Result<ProjectedFields> visit_fields(const Context& cx, uint32_t variant, NodeRef fields,
                                     Delimiter delimiter, Array<TokenRange>& pinned_types) {
  Result<Array<FieldParts>> parts = fields_parts(fields, pinned_types);
  if (!parts) return parts.error();
  const Array<FieldParts>& f = *parts;
  Result<ProjectedFields> result{ProjectedFields{}};
  ProjectedFields& out = *result;
  // Only the lists of the methods the expansion has.
  if (variant != kNone) {
    fields_binding_pattern(cx, f, delimiter, out.binding_pattern);
    fields_projected_inits(cx, f, delimiter, out.projected_inits);
  } else {
    fields_place_inits(cx, f, delimiter, Mutability::Mut, out.mut_place_inits);
    fields_place_inits(cx, f, delimiter, Mutability::Shared, out.ref_place_inits);
  }
  if (cx.has_projection(Mutability::Mut)) {
    fields_borrowed_decls(cx, f, delimiter, Mutability::Mut, out.mut_field_decls);
  }
  if (cx.has_projection(Mutability::Shared)) {
    fields_borrowed_decls(cx, f, delimiter, Mutability::Shared, out.ref_field_decls);
  }
  if (cx.has_replace()) {
    fields_owned_decls(cx, f, delimiter, out.owned_field_decls);
    fields_replace_body(cx, variant, &f, delimiter, out.replace_body);
  }
  if (f.size() > 0 && !f[f.size() - 1].pinned) out.unpinned_tail = f[f.size() - 1].ty.range();
  for (const FieldParts& part : f) out.holds_itself |= fields_is_item_itself(cx, part.ty);
  return result;
}

Result<VariantLists> visit_variants(const Context& cx, NodeRef variants,
                                    Array<TokenRange>& pinned_types) {
  Result<VariantLists> result{VariantLists{}};
  VariantLists& lists = *result;
  TokenBuilder mut_decls(lists.mut_variant_decls), ref_decls(lists.ref_variant_decls),
      owned_decls(lists.owned_variant_decls), mut_arms(lists.mut_arms), ref_arms(lists.ref_arms),
      replace_arms(lists.replace_arms);
  const TokenBuffer& src = variants.tokens();
  TokenRange ident = cx.orig.ident_range();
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
    } else if (cx.has_replace()) {
      fields_replace_body(cx, name, nullptr, Delimiter::Brace, projected.replace_body);
    }

    // «V» «fields», and
    // «Ident»::«V» «bindings» => «Proj»::«V» «inits», with the enum's name
    // rather than `Self`: the compiler looks a variant of `Self` up among all
    // the variants, one by one, for every arm.
    if (cx.has_projection(Mutability::Mut)) {
      mut_decls.append(vname).append(projected.mut_field_decls).q(",");
      mut_arms.append(ident).q("::").append(vname).append(projected.binding_pattern).q("=>");
      mut_arms.append(cx.proj.mut_ident).q("::").append(vname);
      mut_arms.append(projected.projected_inits).q(",");
    }
    if (cx.has_projection(Mutability::Shared)) {
      ref_decls.append(vname).append(projected.ref_field_decls).q(",");
      ref_arms.append(ident).q("::").append(vname).append(projected.binding_pattern).q("=>");
      ref_arms.append(cx.proj.ref_ident).q("::").append(vname);
      ref_arms.append(projected.projected_inits).q(",");
    }
    // «V» «fields», and «Ident»::«V» «bindings» => { «replace_body» }
    if (cx.has_replace()) {
      owned_decls.append(vname).append(projected.owned_field_decls).q(",");
      replace_arms.append(ident).q("::").append(vname).append(projected.binding_pattern).q("=> {");
      replace_arms.append(projected.replace_body).q("}");
    }
  }
  return result;
}

}  // namespace zarnik::projection
