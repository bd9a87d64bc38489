// The token lists the projection types and methods are made of, for the
// fields of a struct or of each enum variant.
#pragma once

#include "error.h"
#include "syntax/tree.h"
#include "tokens/token.h"
#include "zarnik/derive/context.h"

namespace zarnik::projection {

// The lists built for one field set, e.g. for `{ #[pin] a: T, b: u8 }`,
// with the names of HiddenNames (`__field0` is a field's binding, `__this`
// the struct's pointer or reference in its projection methods):
//   binding_pattern   { a: __field0, b: __field1, }                  (a variant's)
//   projected_inits   { a: _zarnik::__private::Pin::new_unchecked(__field0), b: __field1, }
//                     (a variant's; a struct's are the next two)
//   mut_place_inits   { a: _zarnik::__private::Pin::new_unchecked(&mut (*__this).a),
//                       b: &mut (*__this).b, }
//   ref_place_inits   { a: _zarnik::__private::Pin::new_unchecked(&__this.a), b: &__this.b, }
//   replace_body      let __result = «owned» { ... }; { «guards» } __result
//                     (a struct's reads its fields through `__self_ptr`)
//   mut_field_decls   { a: ::zarnik::__private::Pin<&'pin mut T>, b: &'pin mut u8, }
//   ref_field_decls   { a: ::zarnik::__private::Pin<&'pin T>, b: &'pin u8, }
//   owned_field_decls { a: ::zarnik::__private::PhantomData<T>, b: u8, }
// All empty (no group at all) for a unit variant.
struct ProjectedFields {
  TokenBuffer binding_pattern;
  TokenBuffer projected_inits;
  TokenBuffer mut_place_inits;
  TokenBuffer ref_place_inits;
  TokenBuffer replace_body;
  TokenBuffer mut_field_decls;
  TokenBuffer ref_field_decls;
  TokenBuffer owned_field_decls;
  // The type of the last field when that field is not pinned (the owned
  // projection holds it by value, and it may be unsized); empty otherwise.
  TokenRange unpinned_tail;
  // Whether a field's type is the item itself, by value (`b: Self`): its
  // size is infinite, and the compiler says so.
  bool holds_itself = false;
};

// `variant` is the variant's name token for a variant's fields, kNone for a
// struct's; `fields` is a NamedFields or TupleFields node; `delimiter` is
// braces for named fields and parentheses for tuple fields. Appends the
// types of the pinned fields to `pinned_types`.
Result<ProjectedFields> visit_fields(const Context& cx, uint32_t variant, syntax::NodeRef fields,
                                     Delimiter delimiter, Array<TokenRange>& pinned_types);

// The lists of an enum, one entry per variant.
struct VariantLists {
  TokenBuffer mut_variant_decls;
  TokenBuffer ref_variant_decls;
  TokenBuffer owned_variant_decls;
  TokenBuffer mut_arms;
  TokenBuffer ref_arms;
  TokenBuffer replace_arms;
};

// `variants` is the enum's VariantList node; the types of the pinned fields
// of every variant are appended to `pinned_types`.
Result<VariantLists> visit_variants(const Context& cx, syntax::NodeRef variants,
                                    Array<TokenRange>& pinned_types);

}  // namespace zarnik::projection
