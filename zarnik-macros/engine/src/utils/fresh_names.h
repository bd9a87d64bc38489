// Names for what an expansion makes for its own use (hidden items, locals,
// bindings), chosen so that they collide with no name of the user's.
#pragma once

#include "tokens/string.h"
#include "tokens/token.h"

namespace zarnik::utils {

// `base`, lengthened with `_` until no identifier of `input` (`r#x` counts
// as `x`) is that name. Code copied from the input can then neither refer
// to the name nor be shadowed by it, and a name the user declares cannot
// shadow it.
String fresh_name(TokenRange input, Text base);

// The prefix of a numbered family of such names («prefix»0, «prefix»1, ...):
// `base`, lengthened with `_` until no identifier of `input` is the prefix
// followed by digits.
String fresh_prefix(TokenRange input, Text base);

}  // namespace zarnik::utils
