// Fresh names: one scan of the input per name.
#include "utils/fresh_names.h"

namespace zarnik::utils {

namespace {

// What follows the `_` of a name made from a base.
enum class FreshTail : uint8_t { Nothing, Digits };

bool fresh_tail_matches(Text tail, FreshTail expected) {
  if (expected == FreshTail::Nothing) return tail.size == 0;
  if (tail.size == 0) return false;
  for (uint32_t i = 0; i < tail.size; ++i) {
    if (tail[i] < '0' || tail[i] > '9') return false;
  }
  return true;
}

// The least count of `_` after `base` that no identifier of `input` of the
// form «base»«`_` that many times»«tail» takes.
uint32_t fresh_underscores(TokenRange input, Text base, FreshTail tail) {
  Array<bool> taken;
  const TokenBuffer& tokens = *input.buffer;
  for (uint32_t i = input.begin; i < input.end; ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Ident || t.text_length < base.size) continue;
    Text word = tokens.text_of(t);
    if (word.starts_with("r#")) word = word.substr(2);
    if (!word.starts_with(base)) continue;
    Text rest = word.substr(base.size);
    uint32_t k = 0;
    while (k < rest.size && rest[k] == '_') ++k;
    if (!fresh_tail_matches(rest.substr(k), tail)) continue;
    if (k >= taken.size()) taken.resize(k + 1, false);
    taken[k] = true;
  }
  uint32_t k = 0;
  while (k < taken.size() && taken[k]) ++k;
  return k;
}

String fresh_with_underscores(Text base, uint32_t k) {
  String name = base;
  for (uint32_t i = 0; i < k; ++i) name += '_';
  return name;
}

}  // namespace

String fresh_name(TokenRange input, Text base) {
  return fresh_with_underscores(base, fresh_underscores(input, base, FreshTail::Nothing));
}

String fresh_prefix(TokenRange input, Text base) {
  return fresh_with_underscores(base, fresh_underscores(input, base, FreshTail::Digits));
}

}  // namespace zarnik::utils
