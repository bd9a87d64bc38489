// Token text checks of the wire decoder: plain loops over bytes, as they run
// on every token of every expansion.
#include "tokens/wire_text.h"

namespace zarnik {
namespace {

// Byte classes, one bit each, in a table: at -O0 a lookup is much cheaper
// than comparisons in small functions.
enum WireByteClass : uint8_t {
  kWireIdentStart = 1,     // a-z A-Z _
  kWireIdentContinue = 2,  // an identifier start or a digit
  kWireDigit = 4,
  kWirePunct = 8,  // what a proc_macro::Punct can hold
  kWireNonAscii = 16,
};

struct WireByteTable {
  uint8_t bits[256];
};

constexpr WireByteTable make_wire_byte_table() {
  WireByteTable t{};
  for (int c = 0; c < 256; ++c) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    bool digit = c >= '0' && c <= '9';
    if (letter) t.bits[c] |= kWireIdentStart | kWireIdentContinue;
    if (digit) t.bits[c] |= kWireDigit | kWireIdentContinue;
    if (c >= 0x80) t.bits[c] |= kWireNonAscii;
  }
  constexpr char kPunct[] = "=<>!~+-*/%^&|@.,;:#$?'";
  for (size_t k = 0; k + 1 < sizeof kPunct; ++k) {
    t.bits[static_cast<unsigned char>(kPunct[k])] |= kWirePunct;
  }
  return t;
}

constexpr WireByteTable kWireBytes = make_wire_byte_table();

uint8_t byte_class(char c) { return kWireBytes.bits[static_cast<unsigned char>(c)]; }

// Length of the well-formed UTF-8 sequence of a non-ASCII character at s[i]
// (no overlong forms, no surrogates, nothing past U+10FFFF), 0 if there is none.
size_t utf8_sequence(Text s, size_t i) {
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
  if (s.size - i < length) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
  }
  return length;
}

bool valid_utf8(Text s) {
  const char* p = s.data;
  size_t n = s.size;
  for (size_t i = 0; i < n;) {
    if (static_cast<unsigned char>(p[i]) < 0x80) {
      ++i;
      continue;
    }
    size_t length = utf8_sequence(s, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// Identifier characters: an ASCII letter or `_` first, then also digits; any
// well-formed non-ASCII character anywhere.
bool plain_ident(Text s) {
  const char* p = s.data;
  size_t n = s.size;
  if (n == 0 || (byte_class(p[0]) & (kWireIdentStart | kWireNonAscii)) == 0) return false;
  for (size_t i = 0; i < n;) {
    uint8_t cls = byte_class(p[i]);
    if (cls & kWireIdentContinue) {
      ++i;
      continue;
    }
    if ((cls & kWireNonAscii) == 0) return false;
    size_t length = utf8_sequence(s, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

}  // namespace

bool is_wire_ident(Text s) {
  if (s.size > 2 && s[0] == 'r' && s[1] == '#') return plain_ident(s.substr(2));
  return plain_ident(s) || s == "$crate";
}

bool is_refused_raw_ident(Text s) {
  if (s.size < 3 || s[0] != 'r' || s[1] != '#') return false;
  Text raw = s.substr(2);
  return raw == "_" || raw == "crate" || raw == "self" || raw == "super" || raw == "Self";
}

bool is_new_ident(Text s) { return is_wire_ident(s) && !is_refused_raw_ident(s) && s != "$crate"; }

bool is_wire_literal(Text s) {
  if (s.empty()) return false;
  char second = s.size > 1 ? s[1] : '\0';
  bool start;
  switch (s[0]) {
    case '"':
    case '\'':
      start = s.size > 1;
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
      start = (byte_class(second) & kWireDigit) != 0;
      break;
    default:
      start = (byte_class(s[0]) & kWireDigit) != 0;
      break;
  }
  return start && valid_utf8(s);
}

bool is_wire_punct(uint32_t c) { return c < 0x80 && (kWireBytes.bits[c] & kWirePunct) != 0; }

}  // namespace zarnik
