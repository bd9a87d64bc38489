// Test support: token streams as text for comparisons that care about what
// the compiler sees and nothing else. Tokens are separated by one space,
// except inside delimiters and where a joint punctuation glues with the next
// one into an operator (`::`, `->`, `=>`, `..`, `&&`, ...) or a lifetime;
// a joint `>` before `>`, `=` or `:` prints like an alone one, since generic
// arguments are read the same either way.
#pragma once

#include <string>
#include <string_view>

#include "support/lexer.h"
#include "tokens/token.h"

namespace zarnik::test {

inline bool token_text_glues(char a, char b) {
  static constexpr const char* kPairs[] = {"::", "->", "=>", "==", "!=", "<=", "&&",
                                           "||", "..", ".=", "+=", "-=", "*=", "/=",
                                           "%=", "^=", "&=", "|=", "<-", "<<"};
  for (const char* p : kPairs) {
    if (p[0] == a && p[1] == b) return true;
  }
  return false;
}

inline std::string token_text(const TokenBuffer& t, uint32_t begin, uint32_t end) {
  std::string s;
  for (uint32_t i = begin; i < end; ++i) {
    const Token& tok = t[i];
    if (i > begin) {
      const Token& prev = t[i - 1];
      bool glue = prev.kind == TokenKind::Open || tok.kind == TokenKind::Close;
      if (prev.kind == TokenKind::Punct && prev.spacing == Spacing::Joint) {
        char a = t.punct_of(i - 1);
        if (a == '\'' && tok.kind == TokenKind::Ident) glue = true;
        if (tok.kind == TokenKind::Punct && token_text_glues(a, t.punct_of(i))) glue = true;
      }
      if (!glue) s += ' ';
    }
    switch (tok.kind) {
      case TokenKind::Open:
        if (tok.delimiter != Delimiter::None) s += "({["[static_cast<int>(tok.delimiter)];
        break;
      case TokenKind::Close:
        if (tok.delimiter != Delimiter::None) s += ")}]"[static_cast<int>(tok.delimiter)];
        break;
      default:
        s += view(t.text_of(tok));
        break;
    }
  }
  return s;
}
inline std::string token_text(const TokenBuffer& t) { return token_text(t, 0, t.size()); }

// Rust source text printed the same way.
inline std::string token_text(std::string_view source) { return token_text(lex(source).tokens); }

}  // namespace zarnik::test
