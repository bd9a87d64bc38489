// Test support: a Rust lexer that turns source text into the token trees the
// compiler would hand a macro. Spans are byte ranges of the source, so a
// test can say which text an error underlines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/std_text.h"
#include "support/token_source.h"  // to_source, which tests use to show lexed tokens
#include "tokens/token.h"

namespace zarnik::test {

struct ByteRange {
  uint32_t begin = 0, end = 0;
};

struct Lexed {
  TokenBuffer tokens;  // origin of token i is i, as after decoding
  // Span id -> bytes; ids 0 and 1 are the call site and the mixed site
  // (empty ranges).
  std::vector<ByteRange> spans;
  std::string source;  // the text the spans refer to
  bool ok = true;
  std::string error;  // what failed, with line:column, when !ok
  uint32_t error_offset = 0;

  TokenRange all() const { return TokenRange{&tokens, 0, tokens.size()}; }
};

struct LexOptions {
  // `⟦` and `⟧` (U+27E6, U+27E7), which Rust source never uses, open and
  // close an invisible group (Delimiter::None), as the compiler hands a
  // declarative macro's fragments on: `⟦pub(crate)⟧ struct S { a: ⟦u8⟧ }`
  // is what `$v struct S { a: $t }` becomes. Off, they are identifier
  // characters like any other non-ASCII character.
  bool invisible_group_markers = false;
};

// Lexes `source` like the compiler's lexer: comments dropped, doc comments
// turned into `#[doc = "..."]` / `#![doc = "..."]` attributes, literals kept
// as written (raw strings, byte strings, C strings, suffixes), lifetimes as
// a joint `'` and an identifier, groups matched. A shebang line and a
// leading byte order mark are skipped, as the compiler does for a file.
Lexed lex(std::string_view source, const LexOptions& options = {});

// The text a span covers, resolving spans derived with `spans` (located_at
// takes b's bytes, resolved_at a's, join a's: joining spans is unstable, so the
// bridge falls back to the first span as the stable compiler makes it).
std::string_view span_text(const Lexed& lexed, const SpanTable& spans, SpanId id);
ByteRange span_bytes(const Lexed& lexed, const SpanTable& spans, SpanId id);

// 1-based line and column of a byte offset.
std::pair<uint32_t, uint32_t> line_column(std::string_view source, uint32_t offset);

}  // namespace zarnik::test
