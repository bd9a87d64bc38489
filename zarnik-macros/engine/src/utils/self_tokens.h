// Small token helpers of the `Self` replacement: looking for the word `fn` in
// macro tokens, and renaming a lone `self` to `__self`.
#pragma once

#include "syntax/visitor.h"
#include "tokens/token.h"

namespace zarnik::utils {

// Whether some token of [begin, end), at any depth, is the identifier `fn`.
bool contains_fn(const TokenBuffer& tokens, uint32_t begin, uint32_t end);
inline bool contains_fn(TokenRange r) { return contains_fn(*r.buffer, r.begin, r.end); }

// If token `ident` is the identifier `self`, records its replacement by
// `__self` (same span) in `edits` and returns true; otherwise false.
bool prepend_underscore_to_self(const TokenBuffer& tokens, uint32_t ident, syntax::Edits& edits);
// The same on a token of a buffer being built: the token becomes `__self`.
bool prepend_underscore_to_self(TokenBuffer& tokens, uint32_t ident);

}  // namespace zarnik::utils
