// An open-addressing set of the texts' indices, keyed by FNV-1a hashes: a
// wide item has thousands of names, and sorting or comparing them pairwise
// would cost more, at run time or, for a sort, to compile.
#include "zarnik/derive/repeats.h"

#include "tokens/token.h"

namespace zarnik::projection {

Array<bool> repeats_of_earlier(const Array<Text>& texts) {
  uint32_t n = texts.size();
  Array<bool> repeated(n, false);
  if (n < 2) return repeated;
  uint32_t capacity = 4;
  while (capacity < 2 * n) capacity *= 2;
  Array<uint32_t> slots(capacity, kNone);
  for (uint32_t i = 0; i < n; ++i) {
    Text text = texts[i];
    uint32_t hash = 2166136261u;
    for (uint32_t k = 0; k < text.size; ++k) {
      hash = (hash ^ static_cast<unsigned char>(text[k])) * 16777619u;
    }
    for (uint32_t slot = hash & (capacity - 1);; slot = (slot + 1) & (capacity - 1)) {
      if (slots[slot] == kNone) {
        slots[slot] = i;
        break;
      }
      if (texts[slots[slot]] == text) {
        repeated[i] = true;
        break;
      }
    }
  }
  return repeated;
}

}  // namespace zarnik::projection
