// Token text checks of the wire decoder: plain loops over bytes, as they run
// on every token of every expansion.
#include "tokens/wire_text.h"

namespace zarnik {
namespace {

bool ascii_letter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool ascii_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Length of the well-formed UTF-8 sequence of a non-ASCII character at s[i]
// (no overlong forms, no surrogates, nothing past U+10FFFF), 0 if there is none.
size_t utf8_sequence(std::string_view s, size_t i) {
  auto byte = [&](size_t k) -> unsigned { return static_cast<unsigned char>(s[k]); };
  unsigned c = byte(i);
  size_t length;
  unsigned lo = 0x80, hi = 0xbf;  // allowed range of the second byte
  if (c >= 0xc2 && c <= 0xdf) {
    length = 2;
  } else if (c >= 0xe0 && c <= 0xef) {
    length = 3;
    if (c == 0xe0) lo = 0xa0;
    if (c == 0xed) hi = 0x9f;
  } else if (c >= 0xf0 && c <= 0xf4) {
    length = 4;
    if (c == 0xf0) lo = 0x90;
    if (c == 0xf4) hi = 0x8f;
  } else {
    return 0;
  }
  if (s.size() - i < length) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
  }
  return length;
}

bool valid_utf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    size_t n = utf8_sequence(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Identifier characters: an ASCII letter or `_` first, then also digits; any
// well-formed non-ASCII character anywhere.
bool plain_ident(std::string_view s) {
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (!(ascii_letter(c) || (i > 0 && ascii_digit(c)))) return false;
      ++i;
      continue;
    }
    size_t n = utf8_sequence(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace

bool is_wire_ident(std::string_view s) {
  if (s.size() > 2 && s[0] == 'r' && s[1] == '#') {
    std::string_view raw = s.substr(2);
    // The compiler refuses these as raw identifiers.
    if (raw == "_" || raw == "crate" || raw == "self" || raw == "super" || raw == "Self") {
      return false;
    }
    return plain_ident(raw);
  }
  return s == "$crate" || plain_ident(s);
}

bool is_wire_literal(std::string_view s) {
  if (s.empty()) return false;
  char second = s.size() > 1 ? s[1] : '\0';
  bool start;
  switch (s[0]) {
    case '"':
    case '\'':
      start = s.size() > 1;
      break;
    case 'b':
      start = second == '\'' || second == '"' || second == 'r';
      break;
    case 'c':
      start = second == '"' || second == 'r';
      break;
    case 'r':
      start = second == '"' || second == '#';
      break;
    case '-':
      start = ascii_digit(static_cast<unsigned char>(second));
      break;
    default:
      start = ascii_digit(static_cast<unsigned char>(s[0]));
      break;
  }
  return start && valid_utf8(s);
}

bool is_wire_punct(uint32_t c) {
  static constexpr char kPunct[] = "=<>!~+-*/%^&|@.,;:#$?'";
  for (char p : std::string_view(kPunct)) {
    if (c == static_cast<unsigned char>(p)) return true;
  }
  return false;
}

}  // namespace zarnik
