// Test support for the derive's tests: its diagnostic as one line that
// marks the underlined source text with «».
#pragma once

#include <string>
#include <string_view>

#include "support/expand.h"

namespace zarnik::test {

// "message: source with «underlined» text", "message: «call site»", or "ok"
// when the output holds no compile_error!; a help line follows as
// " | help: ...".
inline std::string underlined_error(const Expanded& e) {
  const TokenBuffer& out = e.out;
  uint32_t begin = e.error_begin();
  if (begin == out.size()) return "ok";
  uint32_t last = e.error_invocation_end(begin);
  std::string_view literal = view(out.text_of(last - 2));
  std::string message(literal.substr(1, literal.size() - 2));
  std::string help;
  size_t line = message.find("\\nhelp: ");
  if (line != std::string::npos) {
    help = " | help: " + message.substr(line + 8);
    message.erase(line);
  }
  SpanId start = out[begin].span, end = out[last - 3].group_span;
  if (start == kCallSite && end == kCallSite) return message + ": «call site»" + help;
  ByteRange a = span_bytes(e.lexed, e.spans, start), b = span_bytes(e.lexed, e.spans, end);
  const std::string& src = e.lexed.source;
  return message + ": " + src.substr(0, a.begin) + "«" + src.substr(a.begin, b.end - a.begin) +
         "»" + src.substr(b.end) + help;
}

// The same with `prefix` and `suffix` of the source left out, so that a table
// of argument lists shows only the arguments.
inline std::string underlined_error(const Expanded& e, std::string_view prefix,
                                    std::string_view suffix) {
  std::string s = underlined_error(e);
  size_t at = s.find(prefix);
  if (at != std::string::npos) s.erase(at, prefix.size());
  at = s.find(suffix);
  if (at != std::string::npos) s.erase(at, suffix.size());
  return s;
}

}  // namespace zarnik::test
