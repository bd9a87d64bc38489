// Fuzz harness: bytes as Rust source, lexed into the token trees the
// compiler hands a macro and flattened into the wire buffer the bridge
// builds, then run through each macro as the compiler would run it:
// `#[zarnik]` on the item and the hidden derive on the attribute's output,
// and `#[pinned_drop]` on the same item. Any answer the bridge would refuse,
// and any internal error, is a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/harness.h"
#include "support/lexer.h"
#include "support/wire_io.h"
#include "tokens/wire.h"
#include "zarnik/engine.h"

namespace zarnik::fuzz {
namespace {

TokenBuffer run(uint32_t kind, const std::vector<TokenRange>& streams, const char* macro) {
  test::WireInput in = test::encode_wire_input(kind, streams);
  TokenBuffer out =
      answer(in.words.data(), in.words.size(), in.text, in.tokens, in.span_count, macro);
  if (has_internal_error(out))
    fail(macro, "internal error: " + test::str(to_source(out, 0, out.size())));
  return out;
}

}  // namespace
}  // namespace zarnik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zarnik;
  std::string_view source(reinterpret_cast<const char*>(data), size);
  test::Lexed lexed = test::lex(source);
  if (!lexed.ok) return 0;
  const TokenBuffer& t = lexed.tokens;
  std::vector<TokenRange> streams = fuzz::attribute_streams(t);
  // The test lexer takes some text the compiler's lexer refuses (identifier
  // characters outside XID, say); what the decoder refuses for that reason
  // is no finding.
  test::WireInput probe = test::encode_wire_input(ZARNIK_MACRO_ATTRIBUTE, streams);
  if (!decode_input(probe.words.data(), probe.words.size(),
                    reinterpret_cast<const uint8_t*>(probe.text.data()), probe.text.size())
           .ok()) {
    return 0;
  }

  TokenBuffer attribute = fuzz::run(ZARNIK_MACRO_ATTRIBUTE, streams, "#[zarnik]");
  TokenBuffer item;
  if (fuzz::derive_input(attribute, item)) {
    fuzz::run(ZARNIK_MACRO_DERIVE, {TokenRange{&item, 0, item.size()}}, "derive");
  }
  fuzz::run(ZARNIK_MACRO_PINNED_DROP, streams, "#[pinned_drop]");
  return 0;
}
