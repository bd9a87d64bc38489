// Printing tokens as source text for tests and tools.
#include "support/token_source.h"

namespace zarnik {

// Threads one glue flag through the range: each step writes a token and tells the next whether to
// omit its space.
String to_source(const TokenBuffer& b, uint32_t begin, uint32_t end) {
  String s;
  bool glue = true;  // no space before the first token
  for (uint32_t i = begin; i < end; ++i) glue = append_source_token(b, b.tokens[i], glue, s);
  return s;
}

bool append_source_token(const TokenBuffer& b, const Token& t, bool glue, String& out,
                         Text before) {
  if (!glue && t.kind != TokenKind::Close) out += ' ';
  out += before;
  switch (t.kind) {
    case TokenKind::Open:
      // The delimiter's value is the index, 0 for `(`, 1 for `{`, 2 for `[`. None writes nothing
      // but still glues what follows.
      if (t.delimiter != Delimiter::None) out += "({["[static_cast<int>(t.delimiter)];
      return true;
    case TokenKind::Close:
      if (t.delimiter != Delimiter::None) out += ")}]"[static_cast<int>(t.delimiter)];
      return false;
    case TokenKind::Punct:
      out += b.text_of(t);
      return t.spacing == Spacing::Joint;
    default:
      out += b.text_of(t);
      return false;
  }
}

}  // namespace zarnik
