// Output assembly.
#include "zarnik/derive/output.h"

#include "zarnik/derive/drop.h"
#include "zarnik/derive/unpin.h"

namespace zarnik::projection {

GenerateTokens::GenerateTokens(const Context& cx, TokenBuffer& out, uint32_t expected_tokens)
    : cx_(cx), out_(out) {
  out_.tokens.reserve(expected_tokens);
  out_.text.reserve(expected_tokens * 6);
}

void GenerateTokens::open_block(const Context& cx) {
  TokenBuilder b(out_);
  b.q("const _: () = {");
  b.append(cx.names.alias_decl);
  block_open_ = true;
}

TokenBuffer& GenerateTokens::list(bool outer) {
  if (!outer && !block_open_) open_block(cx_);
  return out_;
}

void GenerateTokens::extend(bool outer, const TokenBuffer& tokens) {
  list(outer).append(tokens, 0, tokens.size());
}

void GenerateTokens::finish(const Context& cx, SpanTable& spans) {
  TokenBuffer& block = list(false);
  make_unpin_impl(cx, spans, block);
  make_drop_impl(cx, block);
  TokenBuilder(block).q("};");
}

}  // namespace zarnik::projection
