// Token buffers, the builder's template reader, and printing tokens as text.
#include <algorithm>
#include <cstring>

#include "error.h"
#include "tokens/builder.h"

namespace zarnik {

namespace {

// Appends a token filled in place. Pushing a `Token{...}` temporary builds it
// on the stack and copies it with wide loads that must wait for the narrow
// stores that built it (a failed store-to-load forward): profiles showed that
// stall as the hottest instruction of every push.
void tokens_emplace(std::vector<Token>& tokens, uint32_t text_offset, uint32_t text_length,
                    SpanId span, SpanId group_span, uint32_t partner, uint32_t origin,
                    TokenKind kind, Spacing spacing, Delimiter delimiter) {
  Token& t = tokens.emplace_back();
  t.text_offset = text_offset;
  t.text_length = text_length;
  t.span = span;
  t.group_span = group_span;
  t.partner = partner;
  t.origin = origin;
  t.kind = kind;
  t.spacing = spacing;
  t.delimiter = delimiter;
}

}  // namespace

void TokenBuffer::push_leaf(TokenKind kind, std::string_view s, SpanId span, Spacing spacing,
                            uint32_t origin) {
  uint32_t at = add_text(s);
  tokens_emplace(tokens, at, static_cast<uint32_t>(s.size()), span, span, kNone, origin, kind,
                 spacing, Delimiter::None);
}

void TokenBuffer::push_open(Delimiter d, SpanId open_span, SpanId group_span, uint32_t origin) {
  open_groups_.push_back(size());
  tokens_emplace(tokens, 0, 0, open_span, group_span, kNone, origin, TokenKind::Open,
                 Spacing::Alone, d);
}

void TokenBuffer::push_close(SpanId close_span, uint32_t origin) {
  uint32_t open = open_groups_.back();
  open_groups_.pop_back();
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
  size_t needed = tokens.size() + (end - begin);
  if (needed > tokens.capacity()) tokens.reserve(std::max(needed, 2 * tokens.capacity()));
  // The leaves of a longer range usually have their text side by side in
  // `from`: copy that block once instead of each token's text. Most appends
  // copy a token or two (the tokens between a node's children), for which the
  // scan costs more than it saves.
  bool block = false;
  uint32_t shift = 0;
  if (end - begin > 4) {
    uint32_t lo = UINT32_MAX, hi = 0;
    uint64_t total = 0;
    for (uint32_t i = begin; i < end; ++i) {
      const Token& t = from.tokens[i];
      if (t.kind == TokenKind::Open || t.kind == TokenKind::Close) continue;
      lo = std::min(lo, t.text_offset);
      hi = std::max(hi, t.text_offset + t.text_length);
      total += t.text_length;
    }
    block = lo < hi && hi - lo <= 2 * total + 64;
    if (block) shift = add_text(std::string_view(from.text).substr(lo, hi - lo)) - lo;
  }
  for (uint32_t i = begin; i < end; ++i) {
    const Token& t = from.tokens[i];
    switch (t.kind) {
      case TokenKind::Open:
        push_open(t.delimiter, t.span, t.group_span, t.origin);
        break;
      case TokenKind::Close:
        push_close(t.span, t.origin);
        break;
      default: {
        Token& copy = tokens.emplace_back(t);
        copy.partner = kNone;
        if (block) {
          copy.text_offset = t.text_offset + shift;
        } else if (t.text_length == 1) {  // punctuation: no call to copy one character
          copy.text_offset = static_cast<uint32_t>(text.size());
          text.push_back(from.text[t.text_offset]);
        } else {
          copy.text_offset = add_text(from.text_of(t));
        }
        break;
      }
    }
  }
}

namespace {

bool is_ident_start(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool is_ident_continue(char c) { return is_ident_start(c) || (c >= '0' && c <= '9'); }
bool is_operator_char(char c) { return c != '\0' && std::strchr("=<>!~+-*/%^&|@.,;:#$?", c); }

}  // namespace

TokenBuilder& TokenBuilder::q(std::string_view s) {
  size_t i = 0, n = s.size();
  while (i < n) {
    char c = s[i];
    if (c == ' ' || c == '\n' || c == '\t') {
      ++i;
    } else if (is_ident_start(c) || (c == 'r' && i + 1 < n && s[i + 1] == '#')) {
      size_t j = i + (s.compare(i, 2, "r#") == 0 ? 2 : 1);
      while (j < n && is_ident_continue(s[j])) ++j;
      ident(s.substr(i, j - i));
      i = j;
    } else if (c == '\'') {
      punct('\'', Spacing::Joint);
      ++i;
    } else if (c >= '0' && c <= '9') {
      size_t j = i;
      while (j < n && is_ident_continue(s[j])) ++j;
      literal(s.substr(i, j - i));
      i = j;
    } else if (c == '"') {
      size_t j = i + 1;
      while (j < n && s[j] != '"') j += s[j] == '\\' ? 2 : 1;
      literal(s.substr(i, j + 1 - i));
      i = j + 1;
    } else if (c == '(' || c == '[' || c == '{') {
      open(c == '(' ? Delimiter::Parenthesis : c == '[' ? Delimiter::Bracket : Delimiter::Brace);
      ++i;
    } else if (c == ')' || c == ']' || c == '}') {
      close();
      ++i;
    } else {
      punct(c, i + 1 < n && is_operator_char(s[i + 1]) ? Spacing::Joint : Spacing::Alone);
      ++i;
    }
  }
  return *this;
}

TokenBuilder& TokenBuilder::ident(std::string_view text) { return ident(text, span_); }

TokenBuilder& TokenBuilder::ident(std::string_view text, SpanId span) {
  out_.push_leaf(TokenKind::Ident, text, span);
  return *this;
}

TokenBuilder& TokenBuilder::punct(char c, Spacing spacing) {
  out_.push_leaf(TokenKind::Punct, std::string_view(&c, 1), span_, spacing);
  return *this;
}

TokenBuilder& TokenBuilder::literal(std::string_view source_text) {
  out_.push_leaf(TokenKind::Literal, source_text, span_);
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
    t.origin = kNone;
    if (t.kind == TokenKind::Open) {
      Token& close = out_.tokens[t.partner];
      close.span = close.group_span = span;
      close.origin = kNone;
    }
  }
  return *this;
}

std::string to_source(const TokenBuffer& b, uint32_t begin, uint32_t end) {
  std::string s;
  bool glue = true;  // no space before the next token
  for (uint32_t i = begin; i < end; ++i) {
    const Token& t = b.tokens[i];
    if (!glue && t.kind != TokenKind::Close) s += ' ';
    glue = false;
    switch (t.kind) {
      case TokenKind::Open:
        s += "({["[static_cast<int>(t.delimiter) % 3];
        if (t.delimiter == Delimiter::None) s.pop_back();
        glue = true;
        break;
      case TokenKind::Close:
        if (t.delimiter != Delimiter::None) s += ")}]"[static_cast<int>(t.delimiter)];
        break;
      case TokenKind::Punct:
        s += b.text_of(t);
        glue = t.spacing == Spacing::Joint;
        break;
      default:
        s += b.text_of(t);
        break;
    }
  }
  return s;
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
    std::string_view name = b.text_of(p);
    static constexpr std::string_view kSpaced[] = {
        "let", "if", "match", "while", "for", "in", "return", "as", "mut", "ref", "else", "move"};
    for (std::string_view k : kSpaced) {
      if (name == k) return true;
    }
    return false;
  }
  if (b.is_punct(prev, '#') && b.is_open(next, Delimiter::Bracket)) return false;
  return true;
}

}  // namespace

std::string to_display(const TokenBuffer& b, uint32_t begin, uint32_t end) {
  std::string s;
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

Error Error::spanned(const TokenBuffer& b, uint32_t begin, uint32_t end, std::string message) {
  if (begin >= end) return Error::at(kCallSite, std::move(message));
  uint32_t last = begin;
  for (uint32_t i = begin; i < end; i = b.tree_end(i)) last = i;
  return Error{std::move(message), b.tree_span(begin), b.tree_span(last)};
}

namespace {

// A string literal whose value is `text`.
std::string string_literal(std::string_view text) {
  std::string s = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') s += '\\';
    if (c == '\n') {
      s += "\\n";
      continue;
    }
    s += c;
  }
  s += '"';
  return s;
}

}  // namespace

void append_compile_error(TokenBuffer& out, const Error& error) {
  TokenBuilder b(out, error.start);
  b.q("::core::compile_error!");
  b.set_span(error.end);
  b.open(Delimiter::Brace).literal(string_literal(error.message)).close();
}

}  // namespace zarnik
