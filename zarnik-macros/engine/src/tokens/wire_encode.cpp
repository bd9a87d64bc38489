// Encoding the engine's output for the bridge: unchanged input trees become
// COPY operations, runs of new tokens at the call site become source text
// (the bridge hands each run to the compiler's lexer in one call instead of
// making every token through its own call), everything else one op a token.
#include "tokens/wire.h"
#include "zarnik/engine.h"

namespace zarnik {

namespace {

// Shorter runs of call-site tokens cost the bridge less as single tokens.
constexpr uint32_t kMinTextRun = 4;

constexpr int64_t kChanged = INT64_MIN;

// origin - index for a token that is an unchanged copy, kChanged otherwise.
int64_t copy_offset(const TokenBuffer& input, const TokenBuffer& out, uint32_t index) {
  const Token& t = out[index];
  if (t.origin == kNone || t.origin >= input.size()) return kChanged;
  const Token& o = input[t.origin];
  if (o.kind != t.kind || o.span != t.span || o.group_span != t.group_span) return kChanged;
  bool leaf = t.kind != TokenKind::Open && t.kind != TokenKind::Close;
  if (leaf && (o.spacing != t.spacing || input.text_of(o) != out.text_of(t))) return kChanged;
  return int64_t(t.origin) - int64_t(index);
}

// Marks every Open token whose group is an unchanged copy of an input group.
Array<bool> pristine_groups(const TokenBuffer& input, const TokenBuffer& out) {
  Array<bool> pristine(out.size(), false);
  struct Frame {
    uint32_t open;
    int64_t offset;
    bool ok;
  };
  Array<Frame> stack;
  for (uint32_t i = 0; i < out.size(); ++i) {
    const Token& t = out[i];
    int64_t d = copy_offset(input, out, i);
    if (t.kind == TokenKind::Open) {
      stack.push_back({i, d, d != kChanged});
      continue;
    }
    if (t.kind != TokenKind::Close) {
      if (!stack.empty() && d != stack.back().offset) stack.back().ok = false;
      continue;
    }
    Frame f = stack.back();
    stack.pop_back();
    bool ok = f.ok && d == f.offset;
    if (ok) {
      uint32_t origin = out[f.open].origin;
      ok = input[origin].partner - origin == i - f.open;
    }
    pristine[f.open] = ok;
    if (!stack.empty() && !(ok && f.offset == stack.back().offset)) stack.back().ok = false;
  }
  return pristine;
}

// A leaf that differs from the input token it came from at most in its span.
bool is_copy_of_input(const TokenBuffer& input, const TokenBuffer& out, uint32_t i) {
  const Token& t = out[i];
  if (t.origin == kNone || t.origin >= input.size()) return false;
  const Token& o = input[t.origin];
  return o.kind == t.kind && o.spacing == t.spacing && input.text_of(o) == out.text_of(t);
}

// --- source text ------------------------------------------------------------
// Only tokens whose text the compiler's lexer reads back as exactly the same
// token, with the same spacing, go into a run: plain ASCII words, plain
// numbers and strings, and operator characters.

bool is_ascii_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// An identifier that is one word (raw identifiers go as single tokens).
bool is_plain_word(std::string_view s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  for (char c : s) {
    if (!is_ascii_word_char(c)) return false;
  }
  return true;
}

// `0`, `1usize`: digits, then word characters.
bool is_plain_number(std::string_view s) {
  if (s.empty() || s[0] < '0' || s[0] > '9') return false;
  for (char c : s) {
    if (!is_ascii_word_char(c)) return false;
  }
  return true;
}

// `"..."` of printable ASCII without escapes.
bool is_plain_string(std::string_view s) {
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
  for (size_t k = 1; k + 1 < s.size(); ++k) {
    char c = s[k];
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
  }
  return true;
}

bool is_operator(char c) {
  for (const char* op = "=<>!~+-*/%^&|@.,;:#$?"; *op != 0; ++op) {
    if (c == *op) return true;
  }
  return false;
}

// Which tokens of `out` may go into a text run: new leaves at the call site
// that read back as themselves, and new groups at the call site whose whole
// contents may. A joint punctuation character needs the next token in the
// run to be the operator character it joins (or, for `'`, the lifetime's
// name), so that is decided back to front.
Array<bool> text_tokens(const TokenBuffer& input, const TokenBuffer& out,
                        const Array<bool>& pristine) {
  uint32_t n = out.size();
  Array<bool> ok(n, false);
  for (uint32_t i = n; i-- > 0;) {
    const Token& t = out[i];
    if (t.span != kCallSite || t.kind == TokenKind::Open || t.kind == TokenKind::Close ||
        is_copy_of_input(input, out, i)) {
      continue;
    }
    std::string_view s = out.text_of(t);
    switch (t.kind) {
      case TokenKind::Ident:
        ok[i] = is_plain_word(s);
        break;
      case TokenKind::Literal:
        ok[i] = is_plain_number(s) || is_plain_string(s);
        break;
      default: {
        char c = s[0];
        bool next_ok = i + 1 < n && ok[i + 1];
        if (c == '\'') {
          // A lifetime: `'` joint, then a word.
          ok[i] = t.spacing == Spacing::Joint && next_ok && out[i + 1].kind == TokenKind::Ident;
        } else if (t.spacing == Spacing::Alone) {
          ok[i] = is_operator(c);
        } else {
          char next = next_ok && out[i + 1].kind == TokenKind::Punct ? out.punct_of(i + 1) : 0;
          // `//` and `/*` would start a comment.
          ok[i] = is_operator(c) && next != 0 && next != '\'' &&
                  !(c == '/' && (next == '/' || next == '*'));
        }
        break;
      }
    }
  }
  // Groups: an Open is in when its group is new, at the call site, visible,
  // and holds nothing that is not.
  struct Frame {
    uint32_t open;
    bool ok;
  };
  Array<Frame> stack;
  for (uint32_t i = 0; i < n; ++i) {
    const Token& t = out[i];
    if (t.kind == TokenKind::Open) {
      bool self = !pristine[i] && t.span == kCallSite && t.group_span == kCallSite &&
                  t.delimiter != Delimiter::None;
      stack.push_back({i, self});
      continue;
    }
    if (t.kind == TokenKind::Close) {
      Frame f = stack.back();
      stack.pop_back();
      ok[f.open] = f.ok && t.span == kCallSite;
      if (!stack.empty() && !ok[f.open]) stack.back().ok = false;
      continue;
    }
    if (!stack.empty() && !ok[i]) stack.back().ok = false;
  }
  return ok;
}

// Appends the source text of tokens [begin, end) of `out`.
void write_text(const TokenBuffer& out, uint32_t begin, uint32_t end, std::string& text) {
  static constexpr char kOpen[] = {'(', '{', '['}, kClose[] = {')', '}', ']'};
  // A leading space: text that starts with `#!` could be taken for a shebang.
  text += ' ';
  for (uint32_t i = begin; i < end; ++i) {
    const Token& t = out[i];
    switch (t.kind) {
      case TokenKind::Open:
        text += kOpen[static_cast<int>(t.delimiter)];
        break;
      case TokenKind::Close:
        text += kClose[static_cast<int>(t.delimiter)];
        break;
      default: {
        std::string_view s = out.text_of(t);
        text.append(s.data(), s.size());
        if (t.kind == TokenKind::Punct && t.spacing == Spacing::Joint) continue;
        break;
      }
    }
    text += ' ';
  }
}

}  // namespace

EncodedOutput encode_output(const TokenBuffer& input, const TokenBuffer& out,
                            const SpanTable& spans) {
  EncodedOutput e;
  const Array<DerivedSpan>& derived = spans.derived();
  e.words.reserve(3 + derived.size() * 3 + out.size() * 4);
  e.words.push_back(ZARNIK_WIRE_VERSION);
  e.words.push_back(derived.size());
  e.words.push_back(0);  // op count, filled in below
  for (const DerivedSpan& d : derived) {
    e.words.push_back(static_cast<uint32_t>(d.op));
    e.words.push_back(d.a);
    e.words.push_back(d.b);
  }
  Array<bool> pristine = pristine_groups(input, out);
  Array<bool> text_ok = text_tokens(input, out, pristine);
  uint32_t ops = 0;
  auto op = [&](uint32_t word, uint32_t span, uint32_t a, uint32_t b) {
    e.words.push_back(word);
    e.words.push_back(span);
    e.words.push_back(a);
    e.words.push_back(b);
    ++ops;
  };
  auto text = [&](std::string_view s) {
    uint32_t at = static_cast<uint32_t>(e.text.size());
    e.text.append(s.data(), s.size());
    return at;
  };
  for (uint32_t i = 0; i < out.size(); ++i) {
    const Token& t = out[i];
    if (text_ok[i]) {
      // The run: token trees of this level for as long as they may go.
      uint32_t end = i;
      while (end < out.size() && text_ok[end]) end = out.tree_end(end);
      if (end - i >= kMinTextRun) {
        uint32_t at = static_cast<uint32_t>(e.text.size());
        write_text(out, i, end, e.text);
        op(ZARNIK_OP_TEXT, kCallSite, at, static_cast<uint32_t>(e.text.size()) - at);
        i = end - 1;
        continue;
      }
    }
    switch (t.kind) {
      case TokenKind::Open:
        if (pristine[i]) {
          op(ZARNIK_OP_COPY, 0, t.origin, 0);
          i = t.partner;
        } else {
          op(ZARNIK_OP_OPEN, t.group_span, static_cast<uint32_t>(t.delimiter), 0);
        }
        break;
      case TokenKind::Close:
        op(ZARNIK_OP_CLOSE, 0, 0, 0);
        break;
      default:
        if (is_copy_of_input(input, out, i)) {
          bool respan = input[t.origin].span != t.span;
          op(ZARNIK_OP_COPY, respan ? t.span : 0, t.origin, respan ? 1 : 0);
        } else if (t.kind == TokenKind::Punct) {
          uint32_t joint = t.spacing == Spacing::Joint ? ZARNIK_JOINT_BIT : 0;
          op(ZARNIK_OP_PUNCT | joint, t.span, static_cast<unsigned char>(out.punct_of(i)), 0);
        } else {
          std::string_view s = out.text_of(t);
          op(t.kind == TokenKind::Ident ? ZARNIK_OP_IDENT : ZARNIK_OP_LITERAL, t.span, text(s),
             static_cast<uint32_t>(s.size()));
        }
        break;
    }
  }
  e.words[2] = ops;
  return e;
}

}  // namespace zarnik
