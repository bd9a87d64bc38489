// Golden-file comparison and token dumps for tests.
#include "support/golden.h"

#include <cstdio>
#include <cstdlib>

#include "support/std_text.h"
#include "support/token_source.h"

namespace zarnik::test {
namespace {

// Appends to `out` without clearing it, so the caller passes an empty string. Binary mode keeps
// line endings as they are, which the byte comparison relies on.
bool golden_read_file(const std::string& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buf[8192];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return true;
}

bool golden_write_file(const std::string& path, std::string_view text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Closing flushes buffered bytes and can fail too, so its result counts. It comes first in the
  // condition so that a short write still closes the file.
  return std::fclose(f) == 0 && ok;
}

// Line `index` (0-based) of `text`, without its newline; "<end of file>" past the end.
std::string_view golden_line(std::string_view text, size_t index, bool& exists) {
  size_t at = 0;
  for (size_t i = 0; i < index; ++i) {
    size_t nl = text.find('\n', at);
    if (nl == std::string_view::npos) {
      exists = false;
      return "<end of file>";
    }
    at = nl + 1;
  }
  if (at >= text.size()) {
    exists = false;
    return "<end of file>";
  }
  exists = true;
  size_t nl = text.find('\n', at);
  return text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
}

}  // namespace

std::string dump_tokens(const TokenBuffer& tokens, uint32_t begin, uint32_t end) {
  return str(to_source(tokens, begin, end)) + "\n";
}

GoldenCheck compare_golden(std::string_view dir, std::string_view name, std::string_view actual) {
  std::string path = std::string(dir) + "/" + std::string(name);
  const char* update = std::getenv("ZARNIK_UPDATE_GOLDEN");
  // Only the exact value "1" rewrites the file; with any other value the comparison runs.
  if (update != nullptr && std::string_view(update) == "1") {
    if (golden_write_file(path, actual)) return {};
    return {false, "cannot write " + path};
  }
  std::string expected;
  if (!golden_read_file(path, expected)) {
    return {false,
            "missing golden file " + path + " (run with ZARNIK_UPDATE_GOLDEN=1 to create it)"};
  }
  if (expected == actual) return {};
  for (size_t line = 0;; ++line) {
    bool in_expected = false, in_actual = false;
    std::string_view e = golden_line(expected, line, in_expected);
    std::string_view a = golden_line(actual, line, in_actual);
    // The flags are compared as well, because a real line may read "<end of file>".
    if (e != a || in_expected != in_actual) {
      return {false,
              path + ":" + std::to_string(line + 1) +
                  ": output differs (ZARNIK_UPDATE_GOLDEN=1 rewrites the file)\n  expected: " +
                  std::string(e) + "\n  actual:   " + std::string(a)};
    }
    if (!in_expected) break;
  }
  return {false, path + ": output differs only in trailing bytes"};
}

}  // namespace zarnik::test
