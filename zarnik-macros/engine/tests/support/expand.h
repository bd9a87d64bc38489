// Test support: runs a macro handler on Rust source text the way the bridge
// would, and describes its output in words a test can compare.
#pragma once

#include <string>
#include <string_view>

#include "support/lexer.h"
#include "tokens/token.h"

namespace zarnik::test {

struct Expanded {
  Lexed lexed;
  SpanTable spans;
  TokenBuffer out;

  // The output as source text (tokens separated by spaces).
  std::string text() const;
  // For an output that holds a compile_error! (the first one, at the start
  // or after an expansion): "message" @ `start text` .. `end text`; empty
  // when there is none.
  std::string error() const;
  // The number of tokens of the compile_error! the output starts with,
  // whether bare or in the item form (0 when it starts with none).
  uint32_t error_size() const;
  // Where the first compile_error! of the output starts, bare or in the item
  // form (out.size() when there is none); the number of its tokens, the item
  // form's included; and the end of the invocation itself, whose last tokens
  // are `{ "message" }`.
  uint32_t error_begin() const;
  uint32_t error_size_at(uint32_t begin) const;
  uint32_t error_invocation_end(uint32_t begin) const;
  // The source text the span of output token i covers.
  std::string_view span_text_of(uint32_t i) const;
};

// `#[zarnik(args)] item` / `#[pinned_drop(args)] item`: the first attribute of
// `source` is the macro's (its parenthesised contents are the arguments),
// everything after it is the item.
// `options` let a fixture write invisible groups (see LexOptions).
Expanded expand_attribute(std::string_view source, const LexOptions& options = {});
Expanded expand_pinned_drop(std::string_view source, const LexOptions& options = {});
// The hidden derive on the item `source`.
Expanded expand_derive(std::string_view source, const LexOptions& options = {});

}  // namespace zarnik::test
