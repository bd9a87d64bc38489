// Decoding the wire input.
#include "tokens/wire.h"

#include "zarnik/engine.h"

namespace zarnik {

Result<DecodedInput> decode_input(const uint32_t* w, size_t n, const uint8_t* text,
                                  size_t text_len) {
  auto bad = [](const char* what) {
    return Error::at(kCallSite,
                     std::string("internal error of zarnik: malformed input (") + what + ")");
  };
  if (n < 4 || w[0] != ZARNIK_WIRE_VERSION) return bad("version");
  DecodedInput in;
  in.macro_kind = w[1];
  in.span_count = w[2];
  uint32_t stream_count = w[3];
  if (stream_count == 0 || stream_count > 2 || n < 4 + size_t(stream_count)) return bad("header");
  size_t at = 4 + stream_count;
  size_t total = 0;
  for (uint32_t s = 0; s < stream_count; ++s) total += w[4 + s];
  if (n != at + total * 4) return bad("length");
  in.tokens.tokens.reserve(total);
  in.tokens.text.reserve(text_len);
  const char* chars = reinterpret_cast<const char*>(text);
  uint32_t index = 0;
  for (uint32_t s = 0; s < stream_count; ++s) {
    size_t depth = 0;
    for (uint32_t k = 0; k < w[4 + s]; ++k, ++index, at += 4) {
      uint32_t kind = w[at] & 0xff, span = w[at + 1], a = w[at + 2], b = w[at + 3];
      Spacing spacing = (w[at] & ZARNIK_JOINT_BIT) ? Spacing::Joint : Spacing::Alone;
      if (span >= in.span_count) return bad("span");
      switch (kind) {
        case ZARNIK_TOK_IDENT:
        case ZARNIK_TOK_LITERAL:
          if (size_t(a) + b > text_len) return bad("text");
          in.tokens.push_leaf(kind == ZARNIK_TOK_IDENT ? TokenKind::Ident : TokenKind::Literal,
                              std::string_view(chars + a, b), span, Spacing::Alone, index);
          break;
        case ZARNIK_TOK_PUNCT: {
          char c = static_cast<char>(a);
          in.tokens.push_leaf(TokenKind::Punct, std::string_view(&c, 1), span, spacing, index);
          break;
        }
        case ZARNIK_TOK_OPEN: {
          uint32_t delim = (w[at] >> 16) & 0xff;
          if (delim > ZARNIK_DELIM_NONE || a >= in.span_count) return bad("group");
          in.tokens.push_open(static_cast<Delimiter>(delim), span, a, index);
          ++depth;
          break;
        }
        case ZARNIK_TOK_CLOSE:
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
  return in;
}

}  // namespace zarnik
