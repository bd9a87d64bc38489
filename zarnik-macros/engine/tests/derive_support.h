// Test support for the derive's tests: its diagnostic as one line that
// marks the underlined source text with «».
#pragma once

#include <string>
#include <string_view>

#include "support/expand.h"

namespace zarnik::test {

// "message: source with «underlined» text", "message: «call site»", or "ok"
// when the output is not a compile_error!.
inline std::string underlined_error(const Expanded& e) {
  const TokenBuffer& out = e.out;
  if (e.error_size() == 0) return "ok";
  uint32_t begin = e.error_begin(), end_at = e.error_end();
  std::string_view literal = view(out.text_of(end_at - 2));
  std::string message(literal.substr(1, literal.size() - 2));
  SpanId start = out[begin].span, end = out[end_at - 3].group_span;
  if (start == kCallSite && end == kCallSite) return message + ": «call site»";
  ByteRange a = span_bytes(e.lexed, e.spans, start), b = span_bytes(e.lexed, e.spans, end);
  const std::string& src = e.lexed.source;
  return message + ": " + src.substr(0, a.begin) + "«" + src.substr(a.begin, b.end - a.begin) +
         "»" + src.substr(b.end);
}

// The same with `prefix` and `suffix` of the source left out, so that a table
// of argument lists shows only the arguments.
inline std::string underlined_error(const Expanded& e, std::string_view prefix,
                                    std::string_view suffix) {
  std::string s = underlined_error(e);
  size_t at = s.find(prefix);
  if (at != std::string::npos) s.erase(at, prefix.size());
  if (s.size() >= suffix.size() &&
      s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0) {
    s.erase(s.size() - suffix.size());
  }
  return s;
}

}  // namespace zarnik::test
