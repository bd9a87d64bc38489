// The `#[zarnik]` attribute: checks that it sits on a struct or an enum and
// re-emits the item with the hidden derive and the private arguments
// attribute, which carries the arguments to the derive unread.
#pragma once

#include "error.h"
#include "tokens/token.h"

namespace zarnik {

// Writes the rewritten item to `out`, or returns the first problem found.
Status parse_attribute(TokenRange args, TokenRange input, TokenBuffer& out);

}  // namespace zarnik
