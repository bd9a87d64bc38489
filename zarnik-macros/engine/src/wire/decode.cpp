// Decoding the wire input.
#include "tokens/wire_text.h"
#include "wire/wire.h"
#include "zarnik/engine.h"

namespace zarnik {

Result<DecodedInput> decode_input(const uint32_t* w, size_t n, const uint8_t* text,
                                  size_t text_len) {
  auto bad = [](const char* what) {
    return Error::at(
        kCallSite, "internal error of zarnik: malformed input (" + Text::from_c_string(what) + ")");
  };
  if (n < 4 || w[0] != ZARNIK_WIRE_VERSION) return bad("version");
  uint32_t macro_kind = w[1], span_count = w[2], stream_count = w[3];
  if (macro_kind > ZARNIK_MACRO_DERIVE) return bad("macro kind");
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
  // The bridge makes one span per token and one more per group, after the
  // call site and the mixed site.
  if (span_count < 2 || span_count - 2 > 2 * total) return bad("span count");

  DecodedInput in;
  in.macro_kind = macro_kind;
  in.span_count = span_count;
  in.tokens.tokens.reserve(total);
  in.tokens.text.reserve(text_len);
  const char* chars = reinterpret_cast<const char*>(text);
  uint32_t index = 0;
  size_t text_at = 0;
  for (uint32_t s = 0; s < stream_count; ++s) {
    size_t depth = 0;
    for (uint32_t k = 0; k < w[4 + s]; ++k, ++index, at += 4) {
      uint32_t word = w[at], span = w[at + 1], a = w[at + 2], b = w[at + 3];
      uint32_t kind = word & 0xff;
      if (span >= span_count) return bad("span");
      switch (kind) {
        case ZARNIK_TOK_IDENT:
        case ZARNIK_TOK_LITERAL: {
          if (word != kind) return bad("token kind");
          if (a != text_at || b > text_len - text_at) return bad("text");
          Text t(chars + a, b);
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
          char c = static_cast<char>(a);
          in.tokens.push_leaf(TokenKind::Punct, Text(&c, 1), span, spacing, index);
          break;
        }
        case ZARNIK_TOK_OPEN: {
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

}  // namespace zarnik
