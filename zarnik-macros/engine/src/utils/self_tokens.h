// The token helper of the `Self` replacement: renaming a lone `self` to
// `__self`.
#pragma once

#include "syntax/visitor.h"
#include "tokens/token.h"

namespace zarnik::utils {

// If token `ident` is the identifier `self`, records its replacement by
// `__self` (same span) in `edits` and returns true; otherwise false.
bool prepend_underscore_to_self(const TokenBuffer& tokens, uint32_t ident, syntax::Edits& edits);
// The same on a token of a buffer being built: the token becomes `__self`.
bool prepend_underscore_to_self(TokenBuffer& tokens, uint32_t ident);

}  // namespace zarnik::utils
