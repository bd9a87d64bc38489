// The token model: a token stream is one flat array in which a group is an
// Open token, its contents and a Close token that know each other's index.
// Spans are ids; what they mean is known only to the bridge (or to the test
// lexer), apart from the spans the engine derives, which it records itself.
#pragma once

#include <cstdint>

#include "tokens/array.h"
#include "tokens/text.h"

namespace zarnik {

using SpanId = uint32_t;
constexpr SpanId kCallSite = 0;
// Locals, parameters and labels at this span are the macro's own: no name
// the user writes can see or shadow them.
constexpr SpanId kMixedSite = 1;
constexpr uint32_t kNone = 0xffffffffu;

enum class TokenKind : uint8_t { Ident, Punct, Literal, Open, Close };
enum class Delimiter : uint8_t { Parenthesis, Brace, Bracket, None };
enum class Spacing : uint8_t { Alone, Joint };

struct Token {
  uint32_t text_offset;  // into TokenBuffer::text; Punct: its one character
  uint32_t text_length;
  SpanId span;        // Open: opening delimiter, Close: closing delimiter
  SpanId group_span;  // Open: the whole group; others: same as span
  uint32_t partner;   // Open/Close: index of the other half; else kNone
  uint32_t origin;    // input token this is an unchanged copy of, or kNone
  TokenKind kind;
  Spacing spacing;
  Delimiter delimiter;
  uint8_t flags;  // TokenFlag bits
};
static_assert(sizeof(Token) == 28, "tokens stay small");

enum TokenFlag : uint8_t {
  // The text is a plain ASCII word, number or escape-free string, which the
  // compiler's lexer reads back as this very token: the encoder may send it
  // as source text. Set where tokens are made, where it is known cheaply.
  kPlainText = 1,
};

// Derived spans, appended by the engine; ids continue after the input spans.
enum class SpanOp : uint8_t { LocatedAt, ResolvedAt, Join };
struct DerivedSpan {
  SpanOp op;
  SpanId a, b;
};

// All spans of one invocation: the input span count plus the derived ones.
class SpanTable {
 public:
  explicit SpanTable(uint32_t input_count = 1) : input_count_(input_count) {}
  uint32_t input_count() const { return input_count_; }
  const Array<DerivedSpan>& derived() const { return derived_; }
  const DerivedSpan* find_derived(SpanId id) const {
    return id >= input_count_ && id - input_count_ < derived_.size() ? &derived_[id - input_count_]
                                                                     : nullptr;
  }
  // `a` with the source location of `b`.
  SpanId located_at(SpanId a, SpanId b) { return add(SpanOp::LocatedAt, a, b); }
  // `a` with the name resolution of `b`.
  SpanId resolved_at(SpanId a, SpanId b) { return add(SpanOp::ResolvedAt, a, b); }
  // From `a` to `b`; the bridge falls back to `a` where joining is unsupported.
  SpanId join(SpanId a, SpanId b) { return a == b ? a : add(SpanOp::Join, a, b); }

 private:
  SpanId add(SpanOp op, SpanId a, SpanId b) {
    derived_.push_back({op, a, b});
    return input_count_ + static_cast<uint32_t>(derived_.size() - 1);
  }
  uint32_t input_count_;
  Array<DerivedSpan> derived_;
};

// A flat token array with its text. Appending keeps groups balanced only if
// the caller opens and closes them in order (TokenBuilder does).
class TokenBuffer {
 public:
  Array<Token> tokens;
  Array<char> text;  // identifier and literal text, punctuation characters

  ZARNIK_INLINE uint32_t size() const { return tokens.size(); }
  ZARNIK_INLINE const Token& operator[](uint32_t i) const { return tokens[i]; }
  ZARNIK_INLINE Text text_of(const Token& t) const {
    return Text(text.data() + t.text_offset, t.text_length);
  }
  ZARNIK_INLINE Text text_of(uint32_t i) const { return text_of(tokens[i]); }
  ZARNIK_INLINE char punct_of(uint32_t i) const { return text[tokens[i].text_offset]; }

  // Token i is an identifier written `s`, exactly: right for keywords
  // (`r#fn` is no `fn`).
  bool is_ident(uint32_t i, Text s) const;
  // Some token of [begin, end), at any depth, is the identifier `s`, as
  // is_ident reads it.
  bool contains_ident(uint32_t begin, uint32_t end, Text s) const;
  // Token i is an identifier with the name `name`. Where the compiler looks
  // names up, `r#x` is `x`: `r#PinnedDrop`, `#[r#pin]`, and even `r#Self`
  // and `r#self`, which it refuses raw and then reads as `Self` and `self`.
  bool is_name(uint32_t i, Text name) const;
  // Tokens a and b are identifiers of one name (`r#S` and `S`).
  bool same_name(uint32_t a, uint32_t b) const;
  bool is_punct(uint32_t i, char c) const;
  bool is_open(uint32_t i, Delimiter d) const;
  // One past the end of the token tree that starts at i.
  ZARNIK_INLINE uint32_t tree_end(uint32_t i) const {
    return tokens[i].kind == TokenKind::Open ? tokens[i].partner + 1 : i + 1;
  }
  // The span of the token tree at i (a group's whole span).
  ZARNIK_INLINE SpanId tree_span(uint32_t i) const { return tokens[i].group_span; }

  ZARNIK_INLINE uint32_t add_text(Text s) {
    uint32_t at = text.size();
    text.append(s.data, s.size);
    return at;
  }
  void push_leaf(TokenKind kind, Text s, SpanId span, Spacing spacing = Spacing::Alone,
                 uint32_t origin = kNone, uint8_t flags = 0);
  // push_leaf of one punctuation character, the most common new token.
  void push_punct(char c, SpanId span, Spacing spacing);
  // Opens a group; it stays open until the matching push_close.
  void push_open(Delimiter d, SpanId open_span, SpanId group_span, uint32_t origin = kNone);
  // Closes the innermost open group.
  void push_close(SpanId close_span, uint32_t origin = kNone);
  // Appends tokens [begin, end) of `from` with their spans and origins. The
  // range may open groups that a later append closes (and close groups an
  // earlier one opened), as long as the whole is balanced in the end.
  void append(const TokenBuffer& from, uint32_t begin, uint32_t end);
  bool balanced() const { return innermost_open_ == kNone; }

 private:
  // The innermost Open token not yet closed. Until it closes, its partner is
  // the next open one out (kNone for the outermost): the open groups are a
  // stack linked through the tokens, which costs no allocation.
  uint32_t innermost_open_ = kNone;
};

// Gives the call site's name resolution, each at its own location, to the
// tokens the engine wrote (origin kNone) and to the copies of the input
// tokens that `copies` marks by origin: a `located_at` span, made once per
// distinct span. The compiler then treats them as written by the macro. A
// token at the mixed site, or whose span is a `located_at` one already,
// keeps the resolution the engine gave it.
void locate_at_call_site(TokenBuffer& out, const Array<bool>& copies, SpanTable& spans);

// A balanced range of tokens in a buffer: a token stream.
struct TokenRange {
  const TokenBuffer* buffer = nullptr;
  uint32_t begin = 0, end = 0;
  bool empty() const { return begin >= end; }
};

}  // namespace zarnik
