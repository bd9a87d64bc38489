// A view of characters for the comparisons on hot paths. Built from a
// literal, its length is known at compile time, so unlike a string_view it
// costs no strlen and no calls in an unoptimised build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "tokens/array.h"

namespace zarnik {

struct Text {
  const char* data;
  uint32_t size;

  template <size_t N>
  ZARNIK_INLINE constexpr Text(const char (&literal)[N])  // NOLINT: implicit by design
      : data(literal), size(N - 1) {}
  ZARNIK_INLINE Text(const char* p, uint32_t n) : data(p), size(n) {}
  // Any contiguous characters: std::string_view, std::string.
  template <class S, class = decltype(static_cast<const S*>(nullptr)->data())>
  ZARNIK_INLINE Text(const S& s)  // NOLINT: implicit by design
      : data(s.data()), size(static_cast<uint32_t>(s.size())) {}

  ZARNIK_INLINE char operator[](uint32_t i) const { return data[i]; }
  ZARNIK_INLINE operator std::string_view() const { return std::string_view(data, size); }
};

ZARNIK_INLINE bool same_text(const char* p, uint32_t n, Text t) {
  return n == t.size && (n == 0 || std::memcmp(p, t.data, n) == 0);
}

ZARNIK_INLINE bool operator==(Text a, Text b) { return same_text(a.data, a.size, b); }
ZARNIK_INLINE bool operator!=(Text a, Text b) { return !same_text(a.data, a.size, b); }

}  // namespace zarnik
