// Near misses of the argument names.
#include "zarnik/args_suggestion.h"

namespace zarnik {

namespace {

// Longer words are no near miss of any argument.
constexpr uint32_t kSuggestionMaxLetters = 32;

// `word` in lower case without underscores, into `out`; its length, or
// kSuggestionMaxLetters + 1 when it is too long.
uint32_t suggestion_letters(Text word, char (&out)[kSuggestionMaxLetters]) {
  uint32_t n = 0;
  for (char c : word) {
    if (c == '_') continue;
    if (n == kSuggestionMaxLetters) return kSuggestionMaxLetters + 1;
    out[n++] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return n;
}

// The edit distance (insertions, deletions, substitutions) of a and b.
uint32_t suggestion_distance(const char* a, uint32_t na, const char* b, uint32_t nb) {
  uint32_t row[kSuggestionMaxLetters + 1];
  for (uint32_t j = 0; j <= nb; ++j) row[j] = j;
  for (uint32_t i = 1; i <= na; ++i) {
    uint32_t diagonal = row[0];
    row[0] = i;
    for (uint32_t j = 1; j <= nb; ++j) {
      uint32_t above = row[j];
      uint32_t best = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
      if (above + 1 < best) best = above + 1;
      if (row[j - 1] + 1 < best) best = row[j - 1] + 1;
      row[j] = best;
      diagonal = above;
    }
  }
  return row[nb];
}

}  // namespace

Text suggest_argument(Text word) {
  struct Known {
    Text name;     // as the grammar reads it
    Text written;  // as the help shows it
  };
  static const Known kKnown[] = {
      {"PinnedDrop", "PinnedDrop"},
      {"UnsafeUnpin", "UnsafeUnpin"},
      {"Unpin", "!Unpin"},
      {"project", "project"},
      {"project_ref", "project_ref"},
      {"project_replace", "project_replace"},
      {"crate", "crate"},
  };
  char letters[kSuggestionMaxLetters];
  uint32_t n = suggestion_letters(word, letters);
  if (n > kSuggestionMaxLetters) return Text();
  Text best;
  uint32_t best_distance = kSuggestionMaxLetters;
  for (const Known& known : kKnown) {
    char name[kSuggestionMaxLetters];
    uint32_t m = suggestion_letters(known.name, name);
    uint32_t distance = suggestion_distance(letters, n, name, m);
    uint32_t allowed = m / 3 > 1 ? m / 3 : 1;
    if (distance <= allowed && distance < best_distance) {
      best = known.written;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace zarnik
