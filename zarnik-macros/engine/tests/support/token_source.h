// Test support: tokens printed as Rust source text, one space between tokens
// except after joint punctuation (operators, lifetimes), after an opening
// delimiter and before a closing one; invisible delimiters print nothing.
#pragma once

#include <cstdint>

#include "tokens/string.h"
#include "tokens/token.h"

namespace zarnik {

String to_source(const TokenBuffer& buffer, uint32_t begin, uint32_t end);

// One step of `to_source`: appends the token `t` of `buffer` to `out`, after
// a space unless `glue` (which the previous step returned), and returns
// whether the next token glues to this one. `before` is written between the
// space and the token.
bool append_source_token(const TokenBuffer& buffer, const Token& t, bool glue, String& out,
                         Text before = Text());
inline String to_source(TokenRange r) { return to_source(*r.buffer, r.begin, r.end); }

}  // namespace zarnik
