// Output assembly.
#include "zarnik/derive/output.h"

#include "zarnik/derive/drop.h"
#include "zarnik/derive/unpin.h"

namespace zarnik::projection {

GenerateTokens::GenerateTokens(uint32_t expected_tokens) {
  inner_.tokens.reserve(expected_tokens);
  inner_.text.reserve(expected_tokens * 6);
  TokenBuilder b(inner_);
  b.q("const _: () = {");
  b.q("extern crate zarnik as _zarnik;");
}

void GenerateTokens::extend(bool outer, const TokenBuffer& tokens) {
  list(outer).append(tokens, 0, tokens.size());
}

void GenerateTokens::into_tokens(const Context& cx, TokenBuffer& out) {
  make_unpin_impl(cx, inner_);
  make_drop_impl(cx, inner_);
  TokenBuilder(inner_).q("};");
  if (out.size() == 0 && outer_.size() == 0) {
    out = move(inner_);
    return;
  }
  if (out.size() == 0) {
    out = move(outer_);
  } else {
    out.append(outer_, 0, outer_.size());
  }
  out.append(inner_, 0, inner_.size());
}

}  // namespace zarnik::projection
