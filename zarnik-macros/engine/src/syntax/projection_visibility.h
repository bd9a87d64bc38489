// The visibility of the generated projection types.
#pragma once

#include "syntax/ast.h"
#include "tokens/token.h"

namespace zarnik::syntax {

// Appends the projection visibility for an item visibility `vis` (which may
// be absent): plain `pub` becomes `pub(crate)`, every token with the span of
// `pub`, so that the projections do not leak out of the crate (also a `pub`
// in the invisible group of a macro's `$v:vis`, whose group is then
// dropped); every other visibility is copied as written, groups included.
void determine_visibility(ast::Visibility vis, TokenBuffer& out);

}  // namespace zarnik::syntax
