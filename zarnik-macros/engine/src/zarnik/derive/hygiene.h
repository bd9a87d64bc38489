// Where generated code resolves its names and where the compiler locates it.
#pragma once

#include "tokens/token.h"
#include "zarnik/derive/context.h"

namespace zarnik::projection {

// Gives the call site's name resolution, keeping their location, to the
// tokens of the derive's output that the compiler's lints and clippy's look
// at: the tokens the templates write at a user's span (the names made from
// the item's name, the pieces placed at an argument) and the copies of what
// the item declares (its name, the projection names given in its
// arguments, visibilities, generic parameters, variants, fields and `?Sized`
// bounds). The compiler then treats them as written by the macro: no lint
// reports on them, so that generated code needs no lint allowances (which a
// crate's `forbid` would reject) and a naming lint fires only on the user's
// own item; errors still point at the user's tokens. Types, bounds and where
// clauses keep their spans: they resolve as the user wrote them, and an error
// in them is the user's own error, reported once.
void resolve_at_call_site(const Context& cx, TokenBuffer& out, SpanTable& spans);

// Gives tokens [begin, end) of `out` the resolution of `site`, each at its
// own location; resolve_at_call_site then leaves them so. Like it, keeps the
// user's span on the words that a later edition reserves.
void resolve_at_site(TokenBuffer& out, uint32_t begin, uint32_t end, SpanId site, SpanTable& spans);

}  // namespace zarnik::projection
