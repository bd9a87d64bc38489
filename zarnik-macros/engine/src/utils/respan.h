// Small token helpers of the `Self` replacement: giving tokens one span,
// looking for the word `fn` in macro tokens, and renaming a lone `self`.
#pragma once

#include "syntax/visitor.h"
#include "tokens/token.h"

namespace zarnik::utils {

// Appends tokens [begin, end) of `tokens` to `out`, giving every top-level
// token tree `span`: a leaf takes it as its own span, a group as the span of
// its delimiters, and the tokens inside a group keep theirs.
void respan_tokens(const TokenBuffer& tokens, uint32_t begin, uint32_t end, SpanId span,
                   TokenBuffer& out);
inline void respan_tokens(TokenRange tokens, SpanId span, TokenBuffer& out) {
  respan_tokens(*tokens.buffer, tokens.begin, tokens.end, span, out);
}

// Whether some token of [begin, end), at any depth, is the identifier `fn`.
bool contains_fn(const TokenBuffer& tokens, uint32_t begin, uint32_t end);
inline bool contains_fn(TokenRange r) { return contains_fn(*r.buffer, r.begin, r.end); }

// What a lone `self` becomes: `name`, with the span of the `self` it
// replaces, or, when `spans` is given, the mixed site located there, so that
// no binding of the user's code (`let __self = ...;`) can shadow it.
struct SelfRename {
  Text name = "__self";
  SpanTable* spans = nullptr;

  SpanId span_for(SpanId self_span) const {
    return spans != nullptr ? spans->located_at(kMixedSite, self_span) : self_span;
  }
};

// If token `ident` is the identifier `self`, records its replacement in
// `edits` and returns true; otherwise false.
bool rename_self(const TokenBuffer& tokens, uint32_t ident, const SelfRename& rename,
                 syntax::Edits& edits);
// The same on a token of a buffer being built.
bool rename_self(TokenBuffer& tokens, uint32_t ident, const SelfRename& rename);

}  // namespace zarnik::utils
