// Test support: the engine's C interface driven the way the Rust bridge
// drives it. Token streams are flattened into the wire format exactly as the
// bridge builds it, and the engine's answer is rebuilt into tokens with the
// checks the bridge makes (and the proc_macro constructors behind it), so a
// test or a fuzz harness sees every answer the bridge would refuse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tokens/token.h"

namespace zarnik::test {

struct WireInput {
  std::vector<uint32_t> words;
  std::string text;
  // Every input token by its wire number, with the bridge's span ids: the
  // token trees an output COPY refers to.
  TokenBuffer tokens;
  uint32_t span_count = 1;
};

// Flattens `streams` (for the attributes: arguments, then the item; for the
// derive: the item) for macro `kind` (a ZarnikMacro). Spans are numbered as
// the bridge numbers them: 0 the call site, 1 the mixed site, then one per token in walk order,
// a group's whole span just before its opening delimiter's.
WireInput encode_wire_input(uint32_t kind, const std::vector<TokenRange>& streams);

struct WireOutput {
  std::vector<uint32_t> words;
  std::string text;
  bool called = false;  // the sink ran
  int sink_calls = 0;   // how often (exactly once is the contract)
};

// Calls zarnik_expand on a buffer and keeps what the sink received.
WireOutput call_engine(const uint32_t* words, size_t word_count, const std::string& text);
inline WireOutput call_engine(const WireInput& in) {
  return call_engine(in.words.data(), in.words.size(), in.text);
}

// Rebuilds `out` as the bridge does: COPY clones token trees of `input`
// (spans are kept as ids; derived ones follow the input's). Returns an empty
// string on success, else what the bridge would report.
std::string rebuild_wire_output(const WireOutput& out, const TokenBuffer& input,
                                uint32_t input_span_count, TokenBuffer& rebuilt);

}  // namespace zarnik::test
