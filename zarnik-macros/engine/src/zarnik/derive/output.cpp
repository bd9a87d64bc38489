// Output assembly.
#include "zarnik/derive/output.h"

#include "macros.h"
#include "zarnik/derive/drop.h"
#include "zarnik/derive/unpin.h"

namespace zarnik::projection {

GenerateTokens::GenerateTokens(const Context& cx, TokenBuffer& out, uint32_t expected_tokens)
    : cx_(cx), out_(out) {
  out_.tokens.reserve(expected_tokens);
  // Room for six bytes of text per token: 1000 expected tokens reserve 6000 bytes.
  out_.text.reserve(expected_tokens * 6);
}

void GenerateTokens::open_block() {
  TokenBuilder b(out_);
  b.q("const _: () = {");
  b.append(cx_.names.alias_decl);
  block_open_ = true;
}

TokenBuffer& GenerateTokens::at(Place place) {
  if (place == Place::InBlock && !block_open_) open_block();
  // The caller gets a buffer, not a status, so the mistake is only noted here and
  // `finish_without_impls` turns it into the error.
  if (place == Place::BeforeBlock && block_open_) out_of_order_ = true;
  return out_;
}

Status GenerateTokens::finish_without_impls() {
  if (out_of_order_) return internal_error("a piece before the block was written inside it");
  // Going through `at` opens the block if no piece has done so yet; otherwise this would close a
  // block that was never opened.
  TokenBuilder(at(Place::InBlock)).q("};");
  return Status();
}

Status GenerateTokens::finish(const Array<TokenRange>& pinned_types, SpanTable& spans) {
  TokenBuffer& block = at(Place::InBlock);
  make_unpin_impl(cx_, pinned_types, spans, block);
  make_drop_impl(cx_, block);
  return finish_without_impls();
}

}  // namespace zarnik::projection
