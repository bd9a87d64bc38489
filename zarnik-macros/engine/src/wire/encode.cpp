// Encoding the engine's output for the bridge: unchanged input trees become
// COPY operations, runs of new tokens at the call site become source text
// (the bridge hands each run to the compiler's lexer in one call instead of
// making every token through its own call), everything else one op a token.
#include <cstring>

#include "tokens/chars.h"
#include "wire/wire.h"
#include "zarnik/engine.h"

namespace zarnik {

namespace {

// Shorter runs of call-site tokens cost the bridge less as single tokens.
constexpr uint32_t kMinTextRun = 4;

// What the encoder learns of each output token, one byte a token.
enum TokenFact : uint8_t {
  kLeafCopy = 1,  // a leaf equal to the input token it came from, but maybe for its span
  kPristine = 2,  // an Open whose whole group is an unchanged copy of an input group
  kText = 4,      // may go into a text run
};

constexpr int64_t kChanged = INT64_MIN;

ZARNIK_INLINE bool same_token_text(const TokenBuffer& a, const Token& x, const TokenBuffer& b,
                                   const Token& y) {
  return x.text_length == y.text_length &&
         std::memcmp(a.text.data() + x.text_offset, b.text.data() + y.text_offset, x.text_length) ==
             0;
}

// Marks the leaves that are copies of input tokens, and the groups that are
// unchanged copies of input groups: every token inside at the same distance
// from its origin as the Open, with its span, and the group as long.
void find_copies(const TokenBuffer& input, const TokenBuffer& out, Array<uint8_t>& facts) {
  struct Frame {
    uint32_t open;
    int64_t offset;
    bool ok;
  };
  Array<Frame> stack;
  const Token* tokens = out.tokens.data();
  uint32_t n = out.size(), input_size = input.size();
  for (uint32_t i = 0; i < n; ++i) {
    const Token& t = tokens[i];
    // origin - index for a token that is an unchanged copy, kChanged otherwise.
    int64_t offset = kChanged;
    if (t.origin != kNone && t.origin < input_size) {
      const Token& o = input.tokens[t.origin];
      bool leaf = t.kind != TokenKind::Open && t.kind != TokenKind::Close;
      bool same = o.kind == t.kind &&
                  (!leaf || (o.spacing == t.spacing && same_token_text(input, o, out, t)));
      if (same && leaf) facts[i] |= kLeafCopy;
      if (same && o.span == t.span && o.group_span == t.group_span) {
        offset = int64_t(t.origin) - int64_t(i);
      }
    }
    if (t.kind == TokenKind::Open) {
      stack.push_back({i, offset, offset != kChanged});
      continue;
    }
    if (t.kind != TokenKind::Close) {
      if (!stack.empty() && offset != stack.back().offset) stack.back().ok = false;
      continue;
    }
    Frame f = stack.back();
    stack.pop_back();
    bool ok = f.ok && offset == f.offset;
    if (ok) {
      uint32_t origin = tokens[f.open].origin;
      ok = input.tokens[origin].partner - origin == i - f.open;
    }
    if (ok) facts[f.open] |= kPristine;
    if (!stack.empty() && !(ok && f.offset == stack.back().offset)) stack.back().ok = false;
  }
}

// --- source text ------------------------------------------------------------
// Only tokens whose text the compiler's lexer reads back as exactly the same
// token, with the same spacing, go into a run: words, numbers and strings
// marked plain where they were made, and operator characters.

// Marks the tokens that may go into a text run: new leaves at the call site
// that read back as themselves, and new groups at the call site whose whole
// contents may. A joint punctuation character needs the next token in the
// run to be the operator character it joins (or, for `'`, the lifetime's
// name), so leaves are decided back to front.
void find_text(const TokenBuffer& out, Array<uint8_t>& facts) {
  uint32_t n = out.size();
  const Token* tokens = out.tokens.data();
  const char* text = out.text.data();
  for (uint32_t i = n; i-- > 0;) {
    const Token& t = tokens[i];
    if (t.span != kCallSite || t.kind == TokenKind::Open || t.kind == TokenKind::Close ||
        (facts[i] & kLeafCopy) != 0) {
      continue;
    }
    const char* s = text + t.text_offset;
    bool ok = false;
    switch (t.kind) {
      case TokenKind::Ident:
      case TokenKind::Literal:
        ok = (t.flags & kPlainText) != 0;
        break;
      default: {
        char c = s[0];
        bool next_ok = i + 1 < n && (facts[i + 1] & kText) != 0;
        const Token* next = next_ok ? &tokens[i + 1] : nullptr;
        if (c == '\'') {
          // A lifetime: `'` joint, then a word.
          ok = t.spacing == Spacing::Joint && next != nullptr && next->kind == TokenKind::Ident;
        } else if (char_class(c) != kCharOperator) {
          ok = false;
        } else if (t.spacing == Spacing::Alone) {
          ok = true;
        } else {
          char after =
              next != nullptr && next->kind == TokenKind::Punct ? text[next->text_offset] : 0;
          // `//` and `/*` would start a comment.
          ok = after != 0 && after != '\'' && !(c == '/' && (after == '/' || after == '*'));
        }
        break;
      }
    }
    if (ok) facts[i] |= kText;
  }
  // Groups: an Open is in when its group is new, at the call site, visible,
  // and holds nothing that is not.
  struct Frame {
    uint32_t open;
    bool ok;
  };
  Array<Frame> stack;
  for (uint32_t i = 0; i < n; ++i) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Open) {
      bool ok = (facts[i] & kPristine) == 0 && t.span == kCallSite && t.group_span == kCallSite &&
                t.delimiter != Delimiter::None;
      stack.push_back({i, ok});
      continue;
    }
    if (t.kind == TokenKind::Close) {
      Frame f = stack.back();
      stack.pop_back();
      bool ok = f.ok && t.span == kCallSite;
      if (ok) facts[f.open] |= kText;
      if (!ok && !stack.empty()) stack.back().ok = false;
      continue;
    }
    if ((facts[i] & kText) == 0 && !stack.empty()) stack.back().ok = false;
  }
}

// Appends the source text of tokens [begin, end) of `out`.
void write_text(const TokenBuffer& out, uint32_t begin, uint32_t end, Array<char>& text) {
  static constexpr char kOpen[] = {'(', '{', '['}, kClose[] = {')', '}', ']'};
  // A leading space: text that starts with `#!` could be taken for a shebang.
  text.push_back(' ');
  for (uint32_t i = begin; i < end; ++i) {
    const Token& t = out.tokens[i];
    switch (t.kind) {
      case TokenKind::Open:
        text.push_back(kOpen[static_cast<int>(t.delimiter)]);
        break;
      case TokenKind::Close:
        text.push_back(kClose[static_cast<int>(t.delimiter)]);
        break;
      default:
        text.append(out.text.data() + t.text_offset, t.text_length);
        if (t.kind == TokenKind::Punct && t.spacing == Spacing::Joint) continue;
        break;
    }
    text.push_back(' ');
  }
}

struct Encoder {
  EncodedOutput& e;
  uint32_t ops = 0;

  uint32_t* next;  // where the next op goes; the words are sized for every token

  void op(uint32_t word, uint32_t span, uint32_t a, uint32_t b) {
    next[0] = word;
    next[1] = span;
    next[2] = a;
    next[3] = b;
    next += 4;
    ++ops;
  }
  uint32_t text(const char* s, uint32_t n) {
    uint32_t at = e.text.size();
    e.text.append(s, n);
    return at;
  }
};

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
  Array<uint8_t> facts(out.size(), 0);
  find_copies(input, out, facts);
  find_text(out, facts);
  // At most one op a token: room for all of them, trimmed at the end.
  uint32_t ops_at = e.words.size();
  Encoder enc{e, 0, e.words.extend(4 * out.size())};
  const Token* tokens = out.tokens.data();
  for (uint32_t i = 0; i < out.size(); ++i) {
    const Token& t = tokens[i];
    if ((facts[i] & kText) != 0) {
      // The run: token trees of this level for as long as they may go.
      uint32_t end = i;
      while (end < out.size() && (facts[end] & kText) != 0) end = out.tree_end(end);
      if (end - i >= kMinTextRun) {
        uint32_t at = e.text.size();
        write_text(out, i, end, e.text);
        enc.op(ZARNIK_OP_TEXT, kCallSite, at, e.text.size() - at);
        i = end - 1;
        continue;
      }
    }
    switch (t.kind) {
      case TokenKind::Open:
        if ((facts[i] & kPristine) != 0) {
          enc.op(ZARNIK_OP_COPY, 0, t.origin, 0);
          i = t.partner;
        } else {
          enc.op(ZARNIK_OP_OPEN, t.group_span, static_cast<uint32_t>(t.delimiter), 0);
        }
        break;
      case TokenKind::Close:
        enc.op(ZARNIK_OP_CLOSE, 0, 0, 0);
        break;
      default:
        if ((facts[i] & kLeafCopy) != 0) {
          bool respan = input.tokens[t.origin].span != t.span;
          enc.op(ZARNIK_OP_COPY, respan ? t.span : 0, t.origin, respan ? 1 : 0);
        } else if (t.kind == TokenKind::Punct) {
          uint32_t joint = t.spacing == Spacing::Joint ? ZARNIK_JOINT_BIT : 0;
          enc.op(ZARNIK_OP_PUNCT | joint, t.span, static_cast<unsigned char>(out.punct_of(i)), 0);
        } else {
          const char* s = out.text.data() + t.text_offset;
          enc.op(t.kind == TokenKind::Ident ? ZARNIK_OP_IDENT : ZARNIK_OP_LITERAL, t.span,
                 enc.text(s, t.text_length), t.text_length);
        }
        break;
    }
  }
  e.words.resize(ops_at + 4 * enc.ops);
  e.words[2] = enc.ops;
  return e;
}

}  // namespace zarnik
