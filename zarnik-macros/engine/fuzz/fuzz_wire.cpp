// Fuzz harness: raw wire buffers straight into zarnik_expand. The input is
// a 16-bit text length (little-endian), that many bytes of text, and the
// words. Whatever the buffer holds, the engine must answer once, with
// output the bridge can rebuild: a malformed buffer gets the internal error.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/harness.h"
#include "wire/wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zarnik;
  if (size < 2) return 0;
  size_t text_len = data[0] | (size_t(data[1]) << 8);
  if (text_len > size - 2) text_len = size - 2;
  std::string text(reinterpret_cast<const char*>(data + 2), text_len);
  size_t rest = size - 2 - text_len;
  std::vector<uint32_t> words(rest / 4);
  if (!words.empty()) std::memcpy(words.data(), data + 2 + text_len, words.size() * 4);

  Result<DecodedInput> decoded = decode_input(
      words.data(), words.size(), reinterpret_cast<const uint8_t*>(text.data()), text.size());
  TokenBuffer none;
  const TokenBuffer& input = decoded.ok() ? decoded->tokens : none;
  uint32_t span_count = decoded.ok() ? decoded->span_count : 1;
  TokenBuffer out = fuzz::answer(words.data(), words.size(), text, input, span_count, "wire");
  if (!decoded.ok() &&
      test::str(to_source(out, 0, out.size())).find("malformed input") == std::string::npos) {
    fuzz::fail("wire", "a malformed buffer got another answer");
  }
  return 0;
}
