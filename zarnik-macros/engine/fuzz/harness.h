// Shared by the fuzz harnesses and the seed writer: the compiler's part of
// an expansion (splitting an attribute macro's input, handing the derive its
// item), and what every answer of the engine must satisfy: it came exactly
// once and the bridge could rebuild it. A broken check aborts, which
// libFuzzer reports as a crash with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/std_text.h"
#include "support/token_source.h"
#include "support/wire_io.h"

namespace zarnik::fuzz {

[[noreturn]] inline void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "zarnik fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

// `#[name(args)] item`: the arguments inside the first attribute's
// parentheses and the item after it, as the compiler splits an attribute
// macro's input.
inline std::vector<TokenRange> attribute_streams(const TokenBuffer& t) {
  TokenRange args{&t, 0, 0}, item{&t, 0, t.size()};
  if (t.is_punct(0, '#') && t.is_open(1, Delimiter::Bracket)) {
    if (t.is_open(3, Delimiter::Parenthesis) && t[3].partner + 1 == t[1].partner) {
      args = TokenRange{&t, 4, t[3].partner};
    }
    item.begin = t[1].partner + 1;
  }
  return {args, item};
}

// The item the derive sees: the attribute's answer without the
// `#[derive(...)]` that names it (the compiler removes it). False if the
// answer has none (it is a diagnostic then).
inline bool derive_input(const TokenBuffer& out, TokenBuffer& item) {
  for (uint32_t i = 0; i + 2 < out.size(); i = out.tree_end(i)) {
    if (out.is_punct(i, '#') && out.is_open(i + 1, Delimiter::Bracket) &&
        out.is_ident(i + 2, "derive")) {
      item = TokenBuffer();
      item.append(out, 0, i);
      item.append(out, out[i + 1].partner + 1, out.size());
      return true;
    }
  }
  return false;
}

// True when the answer holds a compile_error! whose message is an internal
// error of zarnik: a new literal (a copy may be the input's own text).
inline bool has_internal_error(const TokenBuffer& out) {
  for (uint32_t i = 0; i < out.size(); ++i) {
    if (out[i].kind == TokenKind::Literal && out[i].origin == kNone &&
        out.text_of(i).substr(0, 25) == "\"internal error of zarnik") {
      return true;
    }
  }
  return false;
}

// Runs the engine on `in`; returns the rebuilt answer. `input` and
// `span_count` are what COPY ops may refer to.
inline TokenBuffer answer(const uint32_t* words, size_t word_count, const std::string& text,
                          const TokenBuffer& input, uint32_t span_count, const char* macro) {
  test::WireOutput raw = test::call_engine(words, word_count, text);
  if (raw.sink_calls != 1) fail(macro, "the sink ran " + std::to_string(raw.sink_calls) + " times");
  TokenBuffer out;
  std::string problem = test::rebuild_wire_output(raw, input, span_count, out);
  if (!problem.empty()) fail(macro, "the bridge would refuse the answer: " + problem);
  return out;
}

}  // namespace zarnik::fuzz
