// The `fn` search and the `self` renaming.
#include "utils/self_tokens.h"

namespace zarnik::utils {

bool contains_fn(const TokenBuffer& tokens, uint32_t begin, uint32_t end) {
  // Groups are flat in the buffer, so one scan searches every depth in order.
  for (uint32_t i = begin; i < end; ++i) {
    if (tokens.is_ident(i, "fn")) return true;
  }
  return false;
}

bool prepend_underscore_to_self(const TokenBuffer& tokens, uint32_t ident, syntax::Edits& edits) {
  if (!tokens.is_name(ident, "self")) return false;
  edits.rename(ident, "__self", tokens[ident].span);
  return true;
}

bool prepend_underscore_to_self(TokenBuffer& tokens, uint32_t ident) {
  if (!tokens.is_name(ident, "self")) return false;
  Token& t = tokens.tokens[ident];
  t.text_offset = tokens.add_text("__self");
  t.text_length = 6;
  t.origin = kNone;
  return true;
}

}  // namespace zarnik::utils
