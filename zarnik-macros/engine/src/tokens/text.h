// A view of characters, the engine's string_view. Built from a literal, its
// length is known at compile time, so unlike a string_view it costs no
// strlen and no calls in an unoptimised build; its members are the few the
// engine uses, each forced inline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tokens/array.h"

namespace zarnik {

struct Text {
  const char* data;
  uint32_t size;

  // What find and rfind return when there is no such character.
  static constexpr uint32_t npos = 0xffffffffu;

  ZARNIK_INLINE constexpr Text() : data(""), size(0) {}
  template <size_t N>
  ZARNIK_INLINE constexpr Text(const char (&literal)[N])  // NOLINT: implicit by design
      : data(literal), size(N - 1) {}
  ZARNIK_INLINE constexpr Text(const char* p, uint32_t n) : data(p), size(n) {}
  // Any contiguous characters: String, Array<char>, the standard strings.
  template <class S, class = decltype(static_cast<const S*>(nullptr)->data())>
  ZARNIK_INLINE Text(const S& s)  // NOLINT: implicit by design
      : data(s.data()), size(static_cast<uint32_t>(s.size())) {}
  // A NUL-terminated string.
  static Text from_c_string(const char* s) {
    return Text(s, static_cast<uint32_t>(std::strlen(s)));
  }

  ZARNIK_INLINE char operator[](uint32_t i) const { return data[i]; }
  ZARNIK_INLINE bool empty() const { return size == 0; }
  ZARNIK_INLINE char front() const { return data[0]; }
  ZARNIK_INLINE char back() const { return data[size - 1]; }
  ZARNIK_INLINE const char* begin() const { return data; }
  ZARNIK_INLINE const char* end() const { return data + size; }

  // The characters from `pos` (at most size), at most `n` of them.
  ZARNIK_INLINE Text substr(uint32_t pos, uint32_t n = npos) const {
    uint32_t left = size - pos;
    return Text(data + pos, n < left ? n : left);
  }
  ZARNIK_INLINE bool starts_with(Text prefix) const {
    return prefix.size <= size && std::memcmp(data, prefix.data, prefix.size) == 0;
  }
  // The first `c` at or after `from`, or npos.
  ZARNIK_INLINE uint32_t find(char c, uint32_t from = 0) const {
    for (uint32_t i = from; i < size; ++i) {
      if (data[i] == c) return i;
    }
    return npos;
  }
  // The last `c`, or npos.
  ZARNIK_INLINE uint32_t rfind(char c) const {
    for (uint32_t i = size; i-- > 0;) {
      if (data[i] == c) return i;
    }
    return npos;
  }
};

// Words of the same length mostly differ in their first character: checking
// it first saves most calls to memcmp.
ZARNIK_INLINE bool same_text(const char* p, uint32_t n, Text t) {
  return n == t.size && (n == 0 || (p[0] == t.data[0] && std::memcmp(p, t.data, n) == 0));
}

ZARNIK_INLINE bool operator==(Text a, Text b) { return same_text(a.data, a.size, b); }
ZARNIK_INLINE bool operator!=(Text a, Text b) { return !same_text(a.data, a.size, b); }

}  // namespace zarnik
