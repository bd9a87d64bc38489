// Token buffers, the builder's template reader, and printing tokens as text.
#include <cstring>

#include "tokens/builder.h"
#include "tokens/chars.h"
#include "tokens/wire_text.h"

namespace zarnik {

namespace {

// Appends a token filled in place. Pushing a `Token{...}` temporary builds it
// on the stack and copies it with wide loads that must wait for the narrow
// stores that built it (a failed store-to-load forward): profiles showed that
// stall as the hottest instruction of every push.
ZARNIK_INLINE void tokens_emplace(Array<Token>& tokens, uint32_t text_offset, uint32_t text_length,
                                  SpanId span, SpanId group_span, uint32_t partner, uint32_t origin,
                                  TokenKind kind, Spacing spacing, Delimiter delimiter,
                                  uint8_t flags = 0) {
  Token& t = tokens.push_uninitialized();
  t.text_offset = text_offset;
  t.text_length = text_length;
  t.span = span;
  t.group_span = group_span;
  t.partner = partner;
  t.origin = origin;
  t.kind = kind;
  t.spacing = spacing;
  t.delimiter = delimiter;
  t.flags = flags;
}

}  // namespace

bool TokenBuffer::is_ident(uint32_t i, Text s) const {
  if (i >= size()) return false;
  const Token& t = tokens[i];
  return t.kind == TokenKind::Ident && same_text(text.data() + t.text_offset, t.text_length, s);
}

bool TokenBuffer::contains_ident(uint32_t begin, uint32_t end, Text s) const {
  // Groups are flat in the buffer, so one scan searches every depth in order.
  for (uint32_t i = begin; i < end; ++i) {
    if (is_ident(i, s)) return true;
  }
  return false;
}

bool TokenBuffer::is_name(uint32_t i, Text name) const {
  if (i >= size() || tokens[i].kind != TokenKind::Ident) return false;
  const Token& t = tokens[i];
  const char* s = text.data() + t.text_offset;
  uint32_t n = t.text_length;
  if (n == name.size + 2 && s[0] == 'r' && s[1] == '#') {
    s += 2;
    n -= 2;
  }
  return same_text(s, n, name);
}

bool TokenBuffer::same_name(uint32_t a, uint32_t b) const {
  if (a >= size() || tokens[a].kind != TokenKind::Ident) return false;
  Text name = text_of(a);
  if (name.starts_with("r#")) name = name.substr(2);
  return is_name(b, name);
}

bool TokenBuffer::is_punct(uint32_t i, char c) const {
  return i < size() && tokens[i].kind == TokenKind::Punct && punct_of(i) == c;
}

bool TokenBuffer::is_open(uint32_t i, Delimiter d) const {
  return i < size() && tokens[i].kind == TokenKind::Open && tokens[i].delimiter == d;
}

void TokenBuffer::push_leaf(TokenKind kind, Text s, SpanId span, Spacing spacing, uint32_t origin,
                            uint8_t flags) {
  uint32_t at = add_text(s);
  tokens_emplace(tokens, at, s.size, span, span, kNone, origin, kind, spacing, Delimiter::None,
                 flags);
}

void TokenBuffer::push_punct(char c, SpanId span, Spacing spacing) {
  uint32_t at = text.size();
  text.push_back(c);
  tokens_emplace(tokens, at, 1, span, span, kNone, kNone, TokenKind::Punct, spacing,
                 Delimiter::None);
}

void TokenBuffer::push_open(Delimiter d, SpanId open_span, SpanId group_span, uint32_t origin) {
  uint32_t enclosing = innermost_open_;
  innermost_open_ = size();
  tokens_emplace(tokens, 0, 0, open_span, group_span, enclosing, origin, TokenKind::Open,
                 Spacing::Alone, d);
}

void TokenBuffer::push_close(SpanId close_span, uint32_t origin) {
  uint32_t open = innermost_open_;
  innermost_open_ = tokens[open].partner;
  tokens[open].partner = size();
  Delimiter d = tokens[open].delimiter;
  tokens_emplace(tokens, 0, 0, close_span, close_span, open, origin, TokenKind::Close,
                 Spacing::Alone, d);
}

void TokenBuffer::append(const TokenBuffer& from, uint32_t begin, uint32_t end) {
  if (begin >= end) return;
  if (&from == this) {
    TokenBuffer copy;
    copy.append(from, begin, end);
    append(copy, 0, copy.size());
    return;
  }
  uint32_t n = end - begin, first = size();
  const Token* src = from.tokens.data() + begin;
  if (n == 1 && src->kind != TokenKind::Open && src->kind != TokenKind::Close) {
    // One leaf, the most common append (a name, a `:` between two nodes).
    uint32_t at = add_text(from.text_of(*src));
    Token& c = tokens.push_uninitialized();
    c = *src;
    c.text_offset = at;
    c.partner = kNone;
    return;
  }
  if (begin == 0 && end == from.size() && from.balanced()) {
    // A whole balanced buffer: its text comes along in one block, and its
    // links move by as much as its tokens do.
    uint32_t shift = add_text(Text(from.text.data(), from.text.size()));
    tokens.append(from.tokens.data(), n);
    // A group's halves have no text: their offset may move with the rest.
    for (Token *t = tokens.data() + first, *last = tokens.data() + size(); t != last; ++t) {
      t->text_offset += shift;
      if (t->kind == TokenKind::Open || t->kind == TokenKind::Close) t->partner += first;
    }
    return;
  }
  // The leaves of a longer range usually have their text side by side in
  // `from`: copy that block once instead of each token's text. Most appends
  // copy a token or two (the tokens between a node's children), for which the
  // scan costs more than it saves.
  bool block = false;
  uint32_t shift = 0;
  if (n > 4) {
    uint32_t lo = UINT32_MAX, hi = 0;
    uint64_t total = 0;
    for (uint32_t k = 0; k < n; ++k) {
      const Token& t = src[k];
      if (t.kind == TokenKind::Open || t.kind == TokenKind::Close) continue;
      if (t.text_offset < lo) lo = t.text_offset;
      if (t.text_offset + t.text_length > hi) hi = t.text_offset + t.text_length;
      total += t.text_length;
    }
    block = lo < hi && hi - lo <= 2 * total + 64;
    if (block) shift = add_text(Text(from.text.data() + lo, hi - lo)) - lo;
  }
  // Copy every token at once, then fix up what depends on the position:
  // text offsets, and the links between the halves of each group.
  tokens.append(src, n);
  Token* t = tokens.data() + first;
  for (uint32_t k = 0; k < n; ++k) {
    Token& c = t[k];
    switch (c.kind) {
      case TokenKind::Open:
        c.partner = innermost_open_;
        innermost_open_ = first + k;
        break;
      case TokenKind::Close: {
        uint32_t open = innermost_open_;
        innermost_open_ = tokens[open].partner;
        tokens[open].partner = first + k;
        c.partner = open;
        c.delimiter = tokens[open].delimiter;
        break;
      }
      default:
        c.partner = kNone;
        if (block) {
          c.text_offset += shift;
        } else if (c.text_length == 1) {  // punctuation: no call to copy one character
          uint32_t at = text.size();
          text.push_back(from.text[c.text_offset]);
          c.text_offset = at;
        } else {
          c.text_offset = add_text(from.text_of(c));
        }
        break;
    }
  }
}

void locate_at_call_site(TokenBuffer& out, const Array<bool>& copies, SpanTable& spans) {
  uint32_t known = spans.input_count() + spans.derived().size();
  Array<SpanId> located(known, kNone);  // made so far, by the span they locate
  auto locate = [&](SpanId span) {
    // The mixed site stays: its locals must keep the macro's resolution.
    if (span == kCallSite || span == kMixedSite || span >= known) return span;
    if (located[span] == kNone) {
      const DerivedSpan* d = spans.find_derived(span);
      bool already = d != nullptr && d->op == SpanOp::LocatedAt;
      located[span] = already ? span : spans.located_at(kCallSite, span);
    }
    return located[span];
  };
  const bool* marked = copies.data();
  uint32_t marked_count = copies.size();
  for (Token *t = out.tokens.data(), *end = t + out.size(); t != end; ++t) {
    uint32_t origin = t->origin;
    if (origin != kNone && (origin >= marked_count || !marked[origin])) continue;
    SpanId span = t->span, group = t->group_span;
    if (span == kCallSite && group == kCallSite) continue;  // most new tokens
    t->span = locate(span);
    t->group_span = group == span ? t->span : locate(group);
  }
}

namespace {

// Whether a punctuation character of a template is joint: another operator
// character follows at once, and not as the `#` of a binding (`&#this`).
ZARNIK_INLINE bool joins_next(const char* s, const char* end) {
  if (s == end || char_class(*s) != kCharOperator) return false;
  return *s != '#' || s + 1 == end || char_class(s[1]) != kCharWordStart;
}

// Moves `s` past the rest of a word (the template reader reads any
// non-ASCII byte as part of one); returns whether it was all ASCII.
ZARNIK_INLINE bool skip_template_word(const char*& s, const char* end) {
  bool ascii = true;
  for (; s < end; ++s) {
    uint8_t k = char_class(*s);
    if (k == kCharNonAscii) {
      ascii = false;
    } else if (k != kCharWordStart && k != kCharDigit) {
      break;
    }
  }
  return ascii;
}

}  // namespace

TokenBuilder& TokenBuilder::q(Text source) {
  const char* s = source.data;
  const char* end = s + source.size;
  while (s < end) {
    char c = *s;
    const char* word = s;
    switch (char_class(c)) {
      case kCharSpace:
        ++s;
        continue;
      case kCharWordStart:
      case kCharNonAscii: {
        bool raw = c == 'r' && s + 1 < end && s[1] == '#';
        if (raw) s += 2;
        bool ascii = skip_template_word(s, end);
        out_.push_leaf(TokenKind::Ident, Text(word, static_cast<uint32_t>(s - word)), span_,
                       Spacing::Alone, kNone, ascii && !raw ? kPlainText : 0);
        continue;
      }
      case kCharDigit: {
        bool ascii = skip_template_word(s, end);
        out_.push_leaf(TokenKind::Literal, Text(word, static_cast<uint32_t>(s - word)), span_,
                       Spacing::Alone, kNone, ascii ? kPlainText : 0);
        continue;
      }
      default:
        break;
    }
    ++s;
    switch (c) {
      case '#':
        if (s < end && char_class(*s) == kCharWordStart) {
          const char* name = s;
          skip_template_word(s, end);
          const Binding* bound = bindings_.find(Text(name, static_cast<uint32_t>(s - name)));
          // A template naming a binding it was not given is the engine's
          // fault; the gap it leaves fails every golden test.
          if (bound == nullptr) break;
          TokenRange r = bound->tokens;
          const Token& first = (*r.buffer)[r.begin];
          if (bound->spans == Binding::Own) {
            out_.append(*r.buffer, r.begin, r.end);
          } else if (r.end - r.begin == 1 && first.kind == TokenKind::Ident) {
            // A name, the usual binding: as if the template had written it.
            out_.push_leaf(TokenKind::Ident, r.buffer->text_of(first), span_, Spacing::Alone, kNone,
                           first.flags);
          } else {
            append_respanned(*r.buffer, r.begin, r.end, span_);
          }
        } else {
          punct('#', joins_next(s, end) ? Spacing::Joint : Spacing::Alone);
        }
        break;
      case '\'':
        punct('\'', Spacing::Joint);
        break;
      case '"':
        while (s < end && *s != '"') s += *s == '\\' ? 2 : 1;
        ++s;
        literal(Text(word, static_cast<uint32_t>(s - word)));  // checks whether it is plain
        break;
      case '(':
        open(Delimiter::Parenthesis);
        break;
      case '[':
        open(Delimiter::Bracket);
        break;
      case '{':
        open(Delimiter::Brace);
        break;
      case ')':
      case ']':
      case '}':
        close();
        break;
      default:
        punct(c, joins_next(s, end) ? Spacing::Joint : Spacing::Alone);
        break;
    }
  }
  return *this;
}

const Binding* Bindings::find(Text name) const {
  for (uint32_t i = 0; i < count; ++i) {
    if (items[i].name == name) return &items[i];
  }
  return nullptr;
}

TokenBuilder& TokenBuilder::ident(Text text) { return ident(text, span_); }

TokenBuilder& TokenBuilder::ident(Text text, SpanId span) {
  uint8_t flags = is_plain_word(text.data, text.size) ? kPlainText : 0;
  out_.push_leaf(TokenKind::Ident, text, span, Spacing::Alone, kNone, flags);
  return *this;
}

TokenBuilder& TokenBuilder::punct(char c, Spacing spacing) {
  out_.push_punct(c, span_, spacing);
  return *this;
}

TokenBuilder& TokenBuilder::literal(Text source_text) {
  const char* s = source_text.data;
  uint32_t n = source_text.size;
  uint8_t flags = is_plain_number(s, n) || is_plain_string(s, n) ? kPlainText : 0;
  out_.push_leaf(TokenKind::Literal, source_text, span_, Spacing::Alone, kNone, flags);
  return *this;
}

TokenBuilder& TokenBuilder::open(Delimiter d) {
  out_.push_open(d, span_, span_);
  return *this;
}

TokenBuilder& TokenBuilder::close() {
  out_.push_close(span_);
  return *this;
}

TokenBuilder& TokenBuilder::append(const TokenBuffer& from, uint32_t begin, uint32_t end) {
  out_.append(from, begin, end);
  return *this;
}

TokenBuilder& TokenBuilder::append(TokenRange r) {
  // An empty range may have no buffer (a field without a visibility).
  if (!r.empty()) out_.append(*r.buffer, r.begin, r.end);
  return *this;
}

TokenBuilder& TokenBuilder::append_terminated(const Array<TokenRange>& items, char separator) {
  for (TokenRange r : items) append(r).punct(separator);
  return *this;
}

TokenBuilder& TokenBuilder::append_respanned(const TokenBuffer& from, uint32_t begin, uint32_t end,
                                             SpanId span) {
  for (uint32_t i = begin; i < end; i = from.tree_end(i)) {
    uint32_t first = out_.size();
    out_.append(from, i, from.tree_end(i));
    // `$crate` stays the input's token: the compiler resolves it by its span
    // (to the crate of the macro that wrote it), so under another span it
    // could name another crate.
    if (from.is_ident(i, "$crate")) continue;
    Token& t = out_.tokens[first];
    t.span = t.group_span = span;
    // A refused raw identifier (`r#Self`) stays a copy of its input token,
    // under the new span: the bridge could not make it anew.
    if (t.kind != TokenKind::Ident || !is_refused_raw_ident(from.text_of(i))) t.origin = kNone;
    if (t.kind == TokenKind::Open) {
      Token& close = out_.tokens[t.partner];
      close.span = close.group_span = span;
      close.origin = kNone;
    }
  }
  return *this;
}

namespace {

// Whether the compiler's printer puts a space between the token trees at
// `prev` and `next`.
bool space_between(const TokenBuffer& b, uint32_t prev, uint32_t next) {
  const Token& p = b[prev];
  const Token& n = b[next];
  bool prev_punct = p.kind == TokenKind::Punct;
  bool next_punct = n.kind == TokenKind::Punct;
  if (b.is_punct(prev, '.') && !next_punct) return false;
  // Paths: `a::b`, not `a :: b`.
  if (n.spacing == Spacing::Joint && b.is_punct(next, ':') && b.is_punct(next + 1, ':'))
    return false;
  if (b.is_punct(prev, ':') && prev > 0 && b.is_punct(prev - 1, ':') &&
      b[prev - 1].spacing == Spacing::Joint) {
    return false;
  }
  if (b.is_punct(prev, '$') && n.kind == TokenKind::Ident) return false;
  if (!prev_punct && next_punct) {
    char c = b.punct_of(next);
    if (c == ',' || c == ';' || c == '.') return false;
  }
  if (p.kind == TokenKind::Ident && b.is_open(next, Delimiter::Parenthesis)) {
    Text name = b.text_of(p);
    static constexpr Text kSpaced[] = {"let",    "if", "match", "while", "for",  "in",
                                       "return", "as", "mut",   "ref",   "else", "move"};
    for (Text k : kSpaced) {
      if (name == k) return true;
    }
    return false;
  }
  if (b.is_punct(prev, '#') && b.is_open(next, Delimiter::Bracket)) return false;
  return true;
}

}  // namespace

String to_display(const TokenBuffer& b, uint32_t begin, uint32_t end) {
  String s;
  uint32_t prev = kNone;  // the previous token tree at this level, if any
  for (uint32_t i = begin; i < end; ++i) {
    const Token& t = b.tokens[i];
    if (t.kind == TokenKind::Close) {
      if (t.delimiter != Delimiter::None) s += ")}]"[static_cast<int>(t.delimiter)];
      prev = t.partner;  // the group just closed is the previous tree
      continue;
    }
    bool joint =
        prev != kNone && b[prev].kind == TokenKind::Punct && b[prev].spacing == Spacing::Joint;
    if (prev != kNone && !joint && space_between(b, prev, i)) s += ' ';
    if (t.kind == TokenKind::Open) {
      if (t.delimiter != Delimiter::None) s += "({["[static_cast<int>(t.delimiter)];
      prev = kNone;
    } else {
      s += b.text_of(t);
      prev = i;
    }
  }
  return s;
}

}  // namespace zarnik
