// Printing tokens as source text for tests and tools.
#include "support/token_source.h"

namespace zarnik {

String to_source(const TokenBuffer& b, uint32_t begin, uint32_t end) {
  String s;
  bool glue = true;  // no space before the next token
  for (uint32_t i = begin; i < end; ++i) {
    const Token& t = b.tokens[i];
    if (!glue && t.kind != TokenKind::Close) s += ' ';
    glue = false;
    switch (t.kind) {
      case TokenKind::Open:
        if (t.delimiter != Delimiter::None) s += "({["[static_cast<int>(t.delimiter)];
        glue = true;
        break;
      case TokenKind::Close:
        if (t.delimiter != Delimiter::None) s += ")}]"[static_cast<int>(t.delimiter)];
        break;
      case TokenKind::Punct:
        s += b.text_of(t);
        glue = t.spacing == Spacing::Joint;
        break;
      default:
        s += b.text_of(t);
        break;
    }
  }
  return s;
}

}  // namespace zarnik
