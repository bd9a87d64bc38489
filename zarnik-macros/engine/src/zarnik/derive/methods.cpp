// The projection methods.
#include "zarnik/derive/methods.h"

#include "syntax/printer.h"
#include "tokens/builder.h"
#include "zarnik/derive/docs.h"

namespace zarnik::projection {

namespace {

// "#[inline] «vis» fn project<'pin>(self: Pin<&'pin mut Self>,) -> «Proj»<'pin, ..>
// { unsafe { «body» } }", or `project_ref` without `mut`.
void projection_method(TokenBuilder& b, const Context& cx, Mutability mutability,
                       const TokenBuffer& proj_ident, const TokenBuffer& body) {
  bool mut = mutability == Mutability::Mut;
  Text name = mut ? Text("project") : Text("project_ref");
  Text mut_kw = mut ? Text("mut") : Text();
  docs_for_projection_method(b, cx, mutability);
  b.q("#[inline]");
  b.append(cx.proj.vis).q("fn").ident(name).q("<");
  b.append(cx.proj.lifetime).q(">(self: #zarnik::__private::Pin<&");
  b.append(cx.proj.lifetime).q(mut_kw).q("Self>,) ->");
  b.append(proj_ident);
  b.append(cx.proj.printed.type);
  b.q("{ unsafe {");
  b.append(body).q("} }");
}

// `project_replace` moves `Self`, which must be sized; the method holds
// under `Self: Sized` (and its unpinned tail field, which the owned
// projection holds, sized too), made higher-ranked so that it is no bound
// the compiler checks, and rejects, at once where it is false for a type
// without generics; every use of the method still needs the type to be
// sized. An unsized type gets one error, from the sized check below.
void replace_method(TokenBuilder& b, const Context& cx, const TokenBuffer& body,
                    TokenRange unpinned_tail) {
  docs_for_replace_method(b, cx);
  b.q("#[inline]");
  b.append(cx.proj.vis);
  b.q("fn project_replace(self: #zarnik::__private::Pin<&mut Self>, #replacement: Self,) ->");
  b.append(cx.proj.own_ident);
  b.append(cx.orig.printed.type);
  // The binder's lifetime is the projection lifetime, which no lifetime of
  // the item shadows.
  b.q("where for<").append(cx.proj.lifetime).q("> Self: ::core::marker::Sized,");
  if (!unpinned_tail.empty()) {
    b.q("for<").append(cx.proj.lifetime).q("> (").append(unpinned_tail);
    b.q("): ::core::marker::Sized,");
  }
  b.q("{ unsafe { let #self_ptr: *mut Self = self.get_unchecked_mut();"
      " let #guard = #zarnik::__private::UnsafeOverwriteGuard::new(#self_ptr, #replacement,);");
  b.append(body).q("} }");
}

// The item's generics for the sized check: the parameters without their
// bounds, and a where clause with the item's predicates and those bounds (a
// function that bounds a parameter in both places draws a lint that the
// item itself does not).
void sized_check_where_clause(TokenBuilder& b, const syntax::Generics& g) {
  TokenBuffer bounds;
  TokenBuilder bounds_builder(bounds);
  syntax::print_param_bounds(bounds_builder, g);
  if (bounds.size() == 0) {
    syntax::print_where_clause(b, g.where_clause);
  } else {
    syntax::print_where_clause_with(b, g.where_clause, TokenRange{&bounds, 0, bounds.size()});
  }
}

}  // namespace

void make_sized_check(const Context& cx, TokenBuffer& out) {
  const OrigType& orig = cx.orig;
  SpanId span = cx.project_replace.span().span;
  TokenBuilder b(out, cx.names.bindings());
  b.q("fn #assert_sized");
  syntax::print_unbounded_impl_generics(b, orig.generics);
  b.q("() ->");
  b.append_respanned(orig.tokens(), orig.ident, orig.ident + 1, span);
  b.append_respanned(orig.printed.type, 0, orig.printed.type.size(), span);
  sized_check_where_clause(b, orig.generics);
  b.q("{ #zarnik::__private::unreachable() }");
}

void make_proj_impl(const Context& cx, const TokenBuffer& project_body,
                    const TokenBuffer& project_ref_body, const TokenBuffer* project_replace_body,
                    TokenRange unpinned_tail, TokenBuffer& out) {
  TokenBuilder b(out, cx.names.bindings());
  b.q("impl");
  b.append(cx.orig.printed.impl);
  b.append(cx.orig.ident_range());
  b.append(cx.orig.printed.type);
  syntax::print_where_clause(b, cx.orig.generics.where_clause);
  b.q("{");
  if (cx.has_projection(Mutability::Mut)) {
    projection_method(b, cx, Mutability::Mut, cx.proj.mut_ident, project_body);
  }
  if (cx.has_projection(Mutability::Shared)) {
    projection_method(b, cx, Mutability::Shared, cx.proj.ref_ident, project_ref_body);
  }
  if (cx.has_replace() && project_replace_body != nullptr) {
    replace_method(b, cx, *project_replace_body, unpinned_tail);
  }
  b.q("}");
}

}  // namespace zarnik::projection
