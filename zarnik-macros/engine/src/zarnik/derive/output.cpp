// Output assembly and the lint lists.
#include "zarnik/derive/output.h"

#include <utility>

#include "zarnik/derive/drop.h"
#include "zarnik/derive/unpin.h"

namespace zarnik::projection {

GenerateTokens::GenerateTokens(uint32_t expected_tokens) {
  inner_.tokens.reserve(expected_tokens);
  inner_.text.reserve(expected_tokens * 6);
  TokenBuilder b(inner_);
  b.q("#[allow(unused_qualifications,");
  global_allowed_lints(b);
  b.q("clippy::elidable_lifetime_names, clippy::missing_const_for_fn, "
      "clippy::needless_lifetimes, clippy::semicolon_if_nothing_returned, clippy::use_self, "
      "clippy::used_underscore_binding)]");
  b.q("const _: () = {");
  b.q("#[allow(unused_extern_crates)] extern crate zarnik as _zarnik;");
}

void GenerateTokens::extend(bool outer, const TokenBuffer& tokens) {
  list(outer).append(tokens, 0, tokens.size());
}

void GenerateTokens::into_tokens(const Context& cx, TokenBuffer& out) {
  make_unpin_impl(cx, inner_);
  make_drop_impl(cx, inner_);
  TokenBuilder(inner_).q("};");
  if (out.size() == 0 && outer_.size() == 0) {
    out = std::move(inner_);
    return;
  }
  if (out.size() == 0) {
    out = std::move(outer_);
  } else {
    out.append(outer_, 0, outer_.size());
  }
  out.append(inner_, 0, inner_.size());
}

void global_allowed_lints(TokenBuilder& b) {
  b.q("deprecated, explicit_outlives_requirements, single_use_lifetimes, unreachable_pub, "
      "unused_tuple_struct_fields, clippy::unknown_clippy_lints, clippy::absolute_paths, "
      "clippy::min_ident_chars, clippy::pattern_type_mismatch, clippy::pub_with_shorthand, "
      "clippy::redundant_pub_crate, clippy::single_char_lifetime_names, "
      "clippy::type_repetition_in_bounds,");
}

ProjAllowedLints proj_allowed_lints(const Context& cx) {
  ProjAllowedLints lints;
  TokenBuilder mut_attrs(lints.mut_attrs);
  mut_attrs.q("#[allow(dead_code,");
  if (cx.project) global_allowed_lints(mut_attrs);
  mut_attrs.q("clippy::missing_docs_in_private_items, clippy::mut_mut)]");

  TokenBuilder ref_attrs(lints.ref_attrs);
  ref_attrs.q("#[allow(dead_code,");
  if (cx.project_ref) global_allowed_lints(ref_attrs);
  ref_attrs.q("clippy::missing_docs_in_private_items, clippy::ref_option_ref)]");

  TokenBuilder owned_attrs(lints.owned_attrs);
  owned_attrs.q("#[allow(dead_code,");
  if (cx.project_replace.ident() != kNone) global_allowed_lints(owned_attrs);
  if (cx.kind == TypeKind::Enum)
    owned_attrs.q("variant_size_differences, clippy::large_enum_variant,");
  owned_attrs.q("clippy::missing_docs_in_private_items)]");
  return lints;
}

}  // namespace zarnik::projection
