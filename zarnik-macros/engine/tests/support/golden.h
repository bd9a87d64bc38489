// Golden-file helpers: expected output sits in a file under the golden
// directory and a reviewer reads its diff. Running the tests with
// ZARNIK_UPDATE_GOLDEN=1 rewrites the files from the actual output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tokens/token.h"

namespace zarnik::test {

// Tokens [begin, end) as source-like text (see `to_source`), ending in a newline.
std::string dump_tokens(const TokenBuffer& tokens, uint32_t begin, uint32_t end);

struct GoldenCheck {
  bool ok = true;
  std::string message;  // when !ok: which file, and the first line that differs
};

// Compares `actual` with the file `dir/name`. When ZARNIK_UPDATE_GOLDEN=1 is
// set the file is (re)written instead and the check passes. A missing file
// fails, naming the variable that creates it.
GoldenCheck compare_golden(std::string_view dir, std::string_view name, std::string_view actual);

#ifdef ZARNIK_GOLDEN_DIR
// The same against the test binary's golden directory.
inline GoldenCheck check_golden(std::string_view name, std::string_view actual) {
  return compare_golden(ZARNIK_GOLDEN_DIR, name, actual);
}
#endif

}  // namespace zarnik::test
