// The projection methods.
#include "zarnik/derive/methods.h"

#include "syntax/printer.h"
#include "tokens/builder.h"

namespace zarnik::projection {

namespace {

// `project` or `project_ref`: `mut_kw` is "mut" or empty.
void projection_method(TokenBuilder& b, const Context& cx, std::string_view name,
                       std::string_view mut_kw, const TokenBuffer& proj_ident,
                       const TokenBuffer& body) {
  b.q("#[inline]");
  append_all(b, cx.proj.vis).q("fn").ident(name).q("<");
  append_all(b, cx.proj.lifetime).q(">(self: _zarnik::__private::Pin<&");
  append_all(b, cx.proj.lifetime).q(mut_kw).q("Self>,) ->");
  append_all(b, proj_ident);
  syntax::print_type_generics(b, cx.proj.generics);
  b.q("{ unsafe {");
  append_all(b, body).q("} }");
}

void replace_method(TokenBuilder& b, const Context& cx, SpanId replace_span,
                    const TokenBuffer& body) {
  b.q("#[inline]");
  append_all(b, cx.proj.vis);
  // The signature points at the argument, so that an error in it (an unsized
  // type, which `__replacement: Self` needs to be sized) shows there.
  b.set_span(replace_span);
  b.q("fn project_replace(self: _zarnik::__private::Pin<&mut Self>, __replacement: Self,) ->");
  b.set_span(kCallSite);
  append_all(b, cx.proj.own_ident);
  syntax::print_type_generics(b, cx.orig.generics);
  b.q("{ unsafe { let __self_ptr: *mut Self = self.get_unchecked_mut();"
      " let __guard = _zarnik::__private::UnsafeOverwriteGuard::new(__self_ptr, __replacement,);");
  append_all(b, body).q("} }");
}

}  // namespace

void make_proj_impl(const Context& cx, const TokenBuffer& project_body,
                    const TokenBuffer& project_ref_body, const TokenBuffer& project_replace_body,
                    TokenBuffer& out) {
  bool is_enum = cx.kind == TypeKind::Enum;
  TokenBuilder b(out);
  b.q("impl");
  syntax::print_impl_generics(b, cx.orig.generics);
  b.append(cx.orig.ident_range());
  syntax::print_type_generics(b, cx.orig.generics);
  syntax::print_where_clause(b, cx.orig.generics.where_clause);
  b.q("{");
  if (!is_enum || cx.project) {
    projection_method(b, cx, "project", "mut", cx.proj.mut_ident, project_body);
  }
  if (!is_enum || cx.project_ref) {
    projection_method(b, cx, "project_ref", "", cx.proj.ref_ident, project_ref_body);
  }
  std::optional<SpanId> replace_span = cx.project_replace.span();
  if (replace_span && (!is_enum || cx.project_replace.ident() != kNone)) {
    replace_method(b, cx, *replace_span, project_replace_body);
  }
  b.q("}");
}

}  // namespace zarnik::projection
