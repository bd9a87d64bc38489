// Fresh names: the input's candidate words, kept in one pass, then one
// scan of them per name (usually there are none).
#include "zarnik/derive/fresh_names.h"

#include "syntax/ast.h"

namespace zarnik::projection {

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

// The least count of `_` after `base` that no word of the form
// «base»«`_` that many times»«tail» among `words` takes.
uint32_t fresh_underscores(const Array<Text>& words, Text base, FreshTail tail) {
  if (words.empty()) return 0;
  Array<bool> taken;
  for (Text word : words) {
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

// Whether a made name could be `word`: it begins with `_`.
bool fresh_candidate(Text word) { return word.size > 0 && word[0] == '_'; }

}  // namespace

FreshNames::FreshNames(TokenRange input) {
  const TokenBuffer& tokens = *input.buffer;
  const char* text = tokens.text.data();
  bool after_quote = false;  // the token before is a lifetime's `'`
  for (uint32_t i = input.begin; i < input.end; ++i) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Ident) {
      // `r#x` is `x`, `'r#a` is `'a`.
      Text word = syntax::ast::plain_name(Text(text + t.text_offset, t.text_length));
      if (after_quote) {
        lifetimes_.push_back(word);
      } else if (fresh_candidate(word)) {
        candidates_.push_back(word);
      }
    }
    after_quote = t.kind == TokenKind::Punct && text[t.text_offset] == '\'';
  }
}

String FreshNames::lifetime(Text base) const {
  String name = base;
  for (;;) {
    Text wanted = Text(name).substr(1);
    bool taken = false;
    for (Text used : lifetimes_) {
      if (used.starts_with(wanted)) {
        taken = true;
        break;
      }
    }
    if (!taken) return name;
    name += '_';
  }
}

void FreshNames::append_name(Text base, SpanId span, TokenBuilder& b) const {
  uint32_t k = fresh_underscores(candidates_, base, FreshTail::Nothing);
  if (k == 0) {
    b.ident(base, span);
  } else {
    b.ident(fresh_with_underscores(base, k), span);
  }
}

String FreshNames::prefix(Text base) const {
  return fresh_with_underscores(base, fresh_underscores(candidates_, base, FreshTail::Digits));
}

}  // namespace zarnik::projection
