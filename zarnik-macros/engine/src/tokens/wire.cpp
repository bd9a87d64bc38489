// The wire codec.
#include "tokens/wire.h"

#include "tokens/wire_text.h"
#include "zarnik/engine.h"

namespace zarnik {

// The buffer is four header words, one length word per stream, then four words a token: a derive
// input of 3 tokens takes 4 + 1 + 12 = 17 words. Each value is checked before it is used as an
// index, offset or enum, and the first mismatch ends decoding with an error.
Result<DecodedInput> decode_input(const uint32_t* w, size_t n, const uint8_t* text,
                                  size_t text_len) {
  auto bad = [](const char* what) {
    return Error::at(kCallSite,
                     std::string("internal error of zarnik: malformed input (") + what + ")");
  };
  // The size test comes first, so that the four header words can be read.
  if (n < 4 || w[0] != ZARNIK_WIRE_VERSION) return bad("version");
  uint32_t macro_kind = w[1], span_count = w[2], stream_count = w[3];
  if (macro_kind > ZARNIK_MACRO_DERIVE) return bad("macro kind");
  // Derive input has one stream, the other kinds two. The second test keeps the reads of w[4 + s]
  // inside the buffer; n - 4 cannot wrap here.
  if (stream_count != (macro_kind == ZARNIK_MACRO_DERIVE ? 1u : 2u) || n - 4 < stream_count) {
    return bad("header");
  }
  // Counted in 64 bits and against the words left, so that no count the
  // buffer claims can wrap around; token numbers are 32-bit, kNone excluded.
  size_t at = 4 + stream_count;
  uint64_t total = 0;
  for (uint32_t s = 0; s < stream_count; ++s) total += w[4 + s];
  if (total >= kNone || total > (n - at) / 4 || n - at != total * 4) return bad("length");
  // Texts lie back to back in token order; the whole text table is theirs.
  // The decoded buffer adds a byte per punctuation token to it, and must
  // stay addressable by 32-bit offsets.
  if (text_len > 0xffffffffu - total || (text == nullptr && text_len != 0)) return bad("text");
  // The bridge makes one span per token and one more per group, plus the
  // call site.
  if (span_count == 0 || span_count - 1 > 2 * total) return bad("span count");

  DecodedInput in;
  in.macro_kind = macro_kind;
  in.span_count = span_count;
  in.tokens.tokens.reserve(total);
  in.tokens.text.reserve(text_len);
  const char* chars = reinterpret_cast<const char*>(text);
  // Runs on across streams, so stream_ends gets exclusive ends in one numbering: streams of 2 and
  // 3 tokens give 2 and 5.
  uint32_t index = 0;
  size_t text_at = 0;
  for (uint32_t s = 0; s < stream_count; ++s) {
    // Starts afresh per stream, so no group can open in one stream and close in the next.
    size_t depth = 0;
    for (uint32_t k = 0; k < w[4 + s]; ++k, ++index, at += 4) {
      uint32_t word = w[at], span = w[at + 1], a = w[at + 2], b = w[at + 3];
      uint32_t kind = word & 0xff;
      if (span >= span_count) return bad("span");
      switch (kind) {
        case ZARNIK_TOK_IDENT:
        case ZARNIK_TOK_LITERAL: {
          if (word != kind) return bad("token kind");
          // With `foo` then `1`, the pairs (a, b) must be (0, 3) and (3, 1); a gap or overlap
          // fails. text_at never passes text_len, so the subtraction cannot wrap.
          if (a != text_at || b > text_len - text_at) return bad("text");
          std::string_view t(chars + a, b);
          bool ident = kind == ZARNIK_TOK_IDENT;
          if (ident ? !is_wire_ident(t) : !is_wire_literal(t)) {
            return bad(ident ? "identifier" : "literal");
          }
          text_at += b;
          in.tokens.push_leaf(ident ? TokenKind::Ident : TokenKind::Literal, t, span,
                              Spacing::Alone, index);
          break;
        }
        case ZARNIK_TOK_PUNCT: {
          if ((word & ~(0xffu | ZARNIK_JOINT_BIT)) != 0 || b != 0) return bad("token kind");
          if (!is_wire_punct(a)) return bad("punctuation");
          Spacing spacing = (word & ZARNIK_JOINT_BIT) ? Spacing::Joint : Spacing::Alone;
          // The character travels in the word itself, not in the text table, so text_at stays put.
          // The view below points at this local and holds only for the call.
          char c = static_cast<char>(a);
          in.tokens.push_leaf(TokenKind::Punct, std::string_view(&c, 1), span, spacing, index);
          break;
        }
        case ZARNIK_TOK_OPEN: {
          // The delimiter sits in bits 16 to 23; the other bits above the kind must be zero. a is
          // a second span and needs its own range check.
          uint32_t delim = (word >> 16) & 0xff;
          if ((word & ~0xff00ffu) != 0 || delim > ZARNIK_DELIM_NONE || a >= span_count || b != 0) {
            return bad("group");
          }
          in.tokens.push_open(static_cast<Delimiter>(delim), span, a, index);
          ++depth;
          break;
        }
        case ZARNIK_TOK_CLOSE:
          if (word != kind || a != 0 || b != 0) return bad("group");
          // Tested before the decrement, which would wrap at zero.
          if (depth == 0) return bad("unbalanced");
          --depth;
          in.tokens.push_close(span, index);
          break;
        default:
          return bad("token kind");
      }
    }
    if (depth != 0) return bad("unbalanced");
    in.stream_ends.push_back(index);
  }
  if (text_at != text_len) return bad("text");
  return in;
}

namespace {

// Cannot collide with a real offset: the difference of two 32-bit numbers is far smaller.
constexpr int64_t kChanged = INT64_MIN;

// origin - index for a token that is an unchanged copy, kChanged otherwise.
int64_t copy_offset(const TokenBuffer& input, const TokenBuffer& out, uint32_t index) {
  const Token& t = out[index];
  if (t.origin == kNone || t.origin >= input.size()) return kChanged;
  const Token& o = input[t.origin];
  if (o.kind != t.kind || o.span != t.span || o.group_span != t.group_span) return kChanged;
  bool leaf = t.kind != TokenKind::Open && t.kind != TokenKind::Close;
  if (leaf && (o.spacing != t.spacing || input.text_of(o) != out.text_of(t))) return kChanged;
  // Tokens copied as one block share this value: input 10 to 14 placed at output 3 to 7 gives 7
  // for each.
  return int64_t(t.origin) - int64_t(index);
}

// Marks every Open token whose group is an unchanged copy of an input group.
std::vector<bool> pristine_groups(const TokenBuffer& input, const TokenBuffer& out) {
  std::vector<bool> pristine(out.size(), false);
  struct Frame {
    uint32_t open;
    int64_t offset;
    bool ok;
  };
  std::vector<Frame> stack;
  for (uint32_t i = 0; i < out.size(); ++i) {
    const Token& t = out[i];
    int64_t d = copy_offset(input, out, i);
    if (t.kind == TokenKind::Open) {
      // A changed Open is pushed too, as its Close will pop a frame.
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
      // f.ok means the Open has a valid origin, so it can index the input. Both groups must have
      // the same length: output 3 to 7 from input 10 needs its partner at 14.
      uint32_t origin = out[f.open].origin;
      ok = input[origin].partner - origin == i - f.open;
    }
    pristine[f.open] = ok;
    // An inner group that changed or moved spoils the one around it, and so on outwards as each
    // closes.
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

}  // namespace

EncodedOutput encode_output(const TokenBuffer& input, const TokenBuffer& out,
                            const SpanTable& spans) {
  EncodedOutput e;
  const auto& derived = spans.derived();
  // Enough for the worst case, as no token yields more than one operation.
  e.words.reserve(3 + derived.size() * 3 + out.size() * 4);
  e.words.push_back(ZARNIK_WIRE_VERSION);
  e.words.push_back(static_cast<uint32_t>(derived.size()));
  e.words.push_back(0);  // op count, filled in below
  for (const DerivedSpan& d : derived) {
    e.words.push_back(static_cast<uint32_t>(d.op));
    e.words.push_back(d.a);
    e.words.push_back(d.b);
  }
  std::vector<bool> pristine = pristine_groups(input, out);
  uint32_t ops = 0;
  auto op = [&](uint32_t word, uint32_t span, uint32_t a, uint32_t b) {
    e.words.insert(e.words.end(), {word, span, a, b});
    ++ops;
  };
  auto text = [&](std::string_view s) {
    uint32_t at = static_cast<uint32_t>(e.text.size());
    e.text.append(s.data(), s.size());
    return at;
  };
  for (uint32_t i = 0; i < out.size(); ++i) {
    const Token& t = out[i];
    switch (t.kind) {
      case TokenKind::Open:
        if (pristine[i]) {
          op(ZARNIK_OP_COPY, 0, t.origin, 0);
          // The loop's increment then steps past the Close, so a group at 3 to 7 costs one
          // operation instead of five.
          i = t.partner;
        } else {
          // The contents follow as operations of their own, and an unchanged inner group among
          // them can still become one COPY.
          op(ZARNIK_OP_OPEN, t.group_span, static_cast<uint32_t>(t.delimiter), 0);
        }
        break;
      case TokenKind::Close:
        op(ZARNIK_OP_CLOSE, 0, 0, 0);
        break;
      default:
        if (is_copy_of_input(input, out, i)) {
          bool respan = input[t.origin].span != t.span;
          // The last word says whether the span word counts, which tells a change to span 0 from
          // no change.
          op(ZARNIK_OP_COPY, respan ? t.span : 0, t.origin, respan ? 1 : 0);
        } else if (t.kind == TokenKind::Punct) {
          uint32_t joint = t.spacing == Spacing::Joint ? ZARNIK_JOINT_BIT : 0;
          // Through unsigned char, so a negative char is not sign-extended into the word.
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
