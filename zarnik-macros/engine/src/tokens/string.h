// An owning string, the engine's std::string: for error messages and the
// names the generators make. Appends take a Text (a literal, a token's text,
// another String) or a character; `+` builds a message left to right:
// `"name `" + name + "` is taken"`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tokens/array.h"
#include "tokens/text.h"

namespace zarnik {

class String {
 public:
  String() = default;
  String(Text t) { chars_.append(t.data, t.size); }  // NOLINT: implicit by design
  template <size_t N>
  String(const char (&literal)[N]) : String(Text(literal)) {}  // NOLINT: implicit by design

  // Never null, so that a view of an empty string is a valid one.
  ZARNIK_INLINE const char* data() const { return chars_.empty() ? "" : chars_.data(); }
  ZARNIK_INLINE uint32_t size() const { return chars_.size(); }
  ZARNIK_INLINE bool empty() const { return chars_.empty(); }
  ZARNIK_INLINE char operator[](uint32_t i) const { return chars_[i]; }

  // `t` must not view this string itself.
  String& operator+=(Text t) {
    chars_.append(t.data, t.size);
    return *this;
  }
  String& operator+=(char c) {
    chars_.push_back(c);
    return *this;
  }

 private:
  Array<char> chars_;
};

// `a` followed by `b`. The only `+` of strings: a literal or a Text on the
// left becomes a String, which each further `+` extends.
String operator+(String a, Text b);

// `n` in decimal digits.
String decimal(uint64_t n);

// Appends `value` as the body of a Rust string literal: `"`, `\` and line
// breaks escaped.
void append_string_literal_body(Text value, String& out);

}  // namespace zarnik
