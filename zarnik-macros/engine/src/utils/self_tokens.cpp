// The `self` renaming.
#include "utils/self_tokens.h"

namespace zarnik::utils {

bool prepend_underscore_to_self(const TokenBuffer& tokens, uint32_t ident, syntax::Edits& edits) {
  // A raw `r#self` matches too, and becomes the same plain `__self`.
  if (!tokens.is_name(ident, "self")) return false;
  edits.rename(ident, "__self", tokens[ident].span);
  return true;
}

bool prepend_underscore_to_self(TokenBuffer& tokens, uint32_t ident) {
  if (!tokens.is_name(ident, "self")) return false;
  Token& t = tokens.tokens[ident];
  t.text_offset = tokens.add_text("__self");
  t.text_length = 6;
  // With no origin, the encoder's `find_copies` cannot mark the renamed token as a copy of an
  // input token.
  t.origin = kNone;
  return true;
}

}  // namespace zarnik::utils
