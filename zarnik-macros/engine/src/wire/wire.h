// Decoding the bridge's input buffer into a token buffer and encoding the
// engine's output; the format is described in zarnik/engine.h.
#pragma once

#include "error.h"
#include "tokens/token.h"

namespace zarnik {

struct DecodedInput {
  uint32_t macro_kind = 0;
  uint32_t span_count = 1;
  TokenBuffer tokens;           // every stream, one after the other
  Array<uint32_t> stream_ends;  // stream i is [end of i-1, stream_ends[i])

  size_t stream_count() const { return stream_ends.size(); }
  TokenRange stream(size_t i) const {
    return TokenRange{&tokens, i == 0 ? 0 : stream_ends[i - 1], stream_ends[i]};
  }
};

// Fails only on a malformed buffer (a bridge bug), with an internal error.
Result<DecodedInput> decode_input(const uint32_t* words, size_t word_count, const uint8_t* text,
                                  size_t text_len);

struct EncodedOutput {
  Array<uint32_t> words;
  Array<char> text;
};

// Encodes `out`; tokens that are unchanged copies of input tokens, and whole
// groups whose contents are, become COPY operations.
EncodedOutput encode_output(const TokenBuffer& input, const TokenBuffer& out,
                            const SpanTable& spans);

}  // namespace zarnik
