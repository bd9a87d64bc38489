// What a byte of Rust source is, by table: the template reader and the
// output encoder ask this of every character, unoptimised.
#pragma once

#include <cstdint>

#include "tokens/array.h"

namespace zarnik {

enum CharClass : uint8_t {
  kCharSpace,      // ' ', '\n', '\t'
  kCharWordStart,  // ASCII letter or '_'
  kCharDigit,
  kCharNonAscii,  // a byte of a UTF-8 sequence
  kCharOperator,  // a character of Rust's operators: = < > ! ~ + - * / % ^ & | @ . , ; : # $ ?
  kCharOther,     // delimiters, quotes, anything else
};

namespace chars_detail {

constexpr bool is_operator(unsigned char c) {
  for (const char* op = "=<>!~+-*/%^&|@.,;:#$?"; *op != 0; ++op) {
    if (c == static_cast<unsigned char>(*op)) return true;
  }
  return false;
}

constexpr uint8_t classify(unsigned char c) {
  if (c == ' ' || c == '\n' || c == '\t') return kCharSpace;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') return kCharWordStart;
  if (c >= '0' && c <= '9') return kCharDigit;
  if (c >= 0x80) return kCharNonAscii;
  return is_operator(c) ? kCharOperator : kCharOther;
}

struct Table {
  uint8_t of[256];
  constexpr Table() : of() {
    for (int c = 0; c < 256; ++c) of[c] = classify(static_cast<unsigned char>(c));
  }
};
inline constexpr Table kTable;

}  // namespace chars_detail

ZARNIK_INLINE uint8_t char_class(char c) {
  return chars_detail::kTable.of[static_cast<unsigned char>(c)];
}
// A character that may continue an ASCII identifier or number.
ZARNIK_INLINE bool is_ascii_word(char c) {
  uint8_t k = char_class(c);
  return k == kCharWordStart || k == kCharDigit;
}

// An ASCII identifier of one word (a raw identifier is not plain).
ZARNIK_INLINE bool is_plain_word(const char* s, uint32_t n) {
  if (n == 0 || char_class(s[0]) != kCharWordStart) return false;
  for (uint32_t k = 1; k < n; ++k) {
    if (!is_ascii_word(s[k])) return false;
  }
  return true;
}

// `0`, `1usize`: digits, then word characters.
ZARNIK_INLINE bool is_plain_number(const char* s, uint32_t n) {
  if (n == 0 || char_class(s[0]) != kCharDigit) return false;
  for (uint32_t k = 1; k < n; ++k) {
    if (!is_ascii_word(s[k])) return false;
  }
  return true;
}

// `"..."` of printable ASCII without escapes.
ZARNIK_INLINE bool is_plain_string(const char* s, uint32_t n) {
  if (n < 2 || s[0] != '"' || s[n - 1] != '"') return false;
  for (uint32_t k = 1; k + 1 < n; ++k) {
    char c = s[k];
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
  }
  return true;
}

}  // namespace zarnik
