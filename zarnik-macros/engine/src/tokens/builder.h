// The token builder for generated code. Generators read like the templates
// they implement: `q("impl")` appends template text, `append(...)` splices
// tokens taken from the user's input, and every new token carries the
// builder's current span.
#pragma once

#include "tokens/string.h"
#include "tokens/token.h"

namespace zarnik {

// A token list that templates name as `#name`, as the usual quote macro
// names its variables.
struct Binding {
  enum Spans : uint8_t {
    Own,      // its tokens keep their spans
    Builder,  // its tokens take the builder's span, as template text does
  };
  Text name;
  TokenRange tokens;
  Spans spans = Own;
};

// The bindings a builder's templates may name; a short list, searched in
// order.
struct Bindings {
  const Binding* items = nullptr;
  uint32_t count = 0;

  const Binding* find(Text name) const;
};

class TokenBuilder {
 public:
  explicit TokenBuilder(TokenBuffer& out, SpanId span = kCallSite) : out_(out), span_(span) {}
  TokenBuilder(TokenBuffer& out, Bindings bindings, SpanId span = kCallSite)
      : out_(out), span_(span), bindings_(bindings) {}

  ZARNIK_INLINE SpanId span() const { return span_; }
  ZARNIK_INLINE void set_span(SpanId span) { span_ = span; }

  // Appends the tokens of a snippet of Rust source: identifiers, lifetimes,
  // punctuation (joint when another operator character follows at once),
  // simple literals, and delimiters, which may open in one call and close in
  // a later one. `#name` (a `#` right before a word) appends a copy of the
  // binding `name`, which must exist; `#[` stays an attribute.
  TokenBuilder& q(Text source);

  TokenBuilder& ident(Text text);
  TokenBuilder& ident(Text text, SpanId span);
  TokenBuilder& punct(char c, Spacing spacing = Spacing::Alone);
  TokenBuilder& literal(Text source_text);
  TokenBuilder& open(Delimiter d);
  TokenBuilder& close();

  // Copies balanced tokens, keeping their spans: a whole buffer, a range of
  // one, or its tokens [begin, end).
  TokenBuilder& append(const TokenBuffer& tokens) { return append(tokens, 0, tokens.size()); }
  TokenBuilder& append(TokenRange r);
  TokenBuilder& append(const TokenBuffer& from, uint32_t begin, uint32_t end);
  // Copies each range followed by `separator`: quote's `#(#items,)*`. (The
  // output writes every list with a trailing separator, so no list needs
  // the form without one.)
  TokenBuilder& append_terminated(const Array<TokenRange>& items, char separator);
  // Copies balanced tokens, giving each top-level tree `span` (a group keeps
  // the spans inside it, and `$crate` its own).
  TokenBuilder& append_respanned(const TokenBuffer& from, uint32_t begin, uint32_t end,
                                 SpanId span);

  ZARNIK_INLINE TokenBuffer& buffer() { return out_; }

 private:
  TokenBuffer& out_;
  SpanId span_;
  Bindings bindings_;
};

// Prints tokens the way the compiler prints a token stream in its own
// messages: `foo = 1, bar(x)`, `#[attr]`, `a.b` (no space before `,` `;` `.`,
// after `.`, between a name and its parentheses, or between `#` and `[`).
String to_display(const TokenBuffer& buffer, uint32_t begin, uint32_t end);
inline String to_display(TokenRange r) { return to_display(*r.buffer, r.begin, r.end); }

}  // namespace zarnik
