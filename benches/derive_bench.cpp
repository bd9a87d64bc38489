// derive_bench: the time of one expansion of the projection derive in the
// engine alone (no compiler, no bridge), over many expansions of a realistic
// struct, and the size of what it generates.
//
//   derive_bench [--repeat N] [--json] [--in-place]
//
// The item is lexed once; each expansion then runs the derive handler on the
// same tokens with a fresh span table and output buffer on a stack of its
// own, as one compiler call would (`--in-place`: on the caller's stack).
// Reported: the median, minimum and 90th percentile of N expansions
// (default 20000, after a warm-up of N/10), and the output's token count.
// The numbers mean something in a Release build (-O2, unity build), as the
// crate compiles the engine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "macros.h"
#include "platform/stack.h"
#include "support/lexer.h"
#include "tokens/builder.h"

namespace zarnik {
namespace {

// A pinned future-like connection: generics with bounds and defaults, a where
// clause, a lifetime, pinned and unpinned fields, `Self` in a field, named
// projections and `project_replace`.
constexpr const char* kItem = R"(
/// A connection driving a request future over a stream.
#[derive(Debug)]
#[pin(__private(project = ConnectionProj, project_ref = ConnectionProjRef, project_replace))]
pub struct Connection<'a, S, F: Future<Output = Result<(), E>>, E = std::io::Error>
where
    S: AsyncRead + AsyncWrite + Unpin + 'a,
    E: std::error::Error + Send + Sync + 'static,
{
    /// The underlying stream.
    #[pin]
    stream: S,
    /// The request in flight.
    #[pin]
    future: F,
    /// Bytes read but not yet handed on.
    buffer: Vec<u8>,
    /// Where the protocol is.
    state: State,
    /// The peer's name.
    name: &'a str,
    /// The connection this one replaced.
    previous: Option<Box<Self>>,
    /// Errors this connection reports.
    errors: core::marker::PhantomData<fn() -> E>,
}
)";

struct Measured {
  double median_us = 0, min_us = 0, p90_us = 0;
  uint32_t input_tokens = 0, output_tokens = 0;
  size_t output_text_bytes = 0;
};

struct Expansion {
  const test::Lexed& lexed;
  TokenBuffer& out;
};

void expand_here(void* raw) {
  Expansion& e = *static_cast<Expansion*>(raw);
  SpanTable spans(static_cast<uint32_t>(e.lexed.spans.size()));
  MacroCall call{e.lexed.tokens, TokenRange{&e.lexed.tokens, 0, 0}, e.lexed.all(), spans};
  e.out = TokenBuffer();
  derive(call, e.out);
}

// On a stack of the engine's own, as the entry point runs every call, unless
// `in_place` (to see what the switch costs).
uint32_t expand_once(const test::Lexed& lexed, TokenBuffer& out, bool in_place = false) {
  Expansion e{lexed, out};
  if (in_place || !run_on_engine_stack(expand_here, &e)) expand_here(&e);
  return out.size();
}

Measured run(const test::Lexed& lexed, int repeat, bool in_place) {
  using Clock = std::chrono::steady_clock;
  Measured m;
  TokenBuffer out;
  for (int i = 0; i < repeat / 10 + 1; ++i) expand_once(lexed, out, in_place);
  std::vector<double> times;
  times.reserve(static_cast<size_t>(repeat));
  for (int i = 0; i < repeat; ++i) {
    Clock::time_point start = Clock::now();
    expand_once(lexed, out, in_place);
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  m.median_us = times[times.size() / 2];
  m.min_us = times.front();
  m.p90_us = times[times.size() * 9 / 10];
  m.input_tokens = lexed.tokens.size();
  m.output_tokens = out.size();
  m.output_text_bytes = to_source(out, 0, out.size()).size();
  return m;
}

}  // namespace
}  // namespace zarnik

int main(int argc, char** argv) {
  int repeat = 20000;
  bool json = false, in_place = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--json") == 0) {
      json = true;
    } else if (std::strcmp(argv[i], "--in-place") == 0) {
      in_place = true;
    } else {
      std::fprintf(stderr, "usage: derive_bench [--repeat N] [--json] [--in-place]\n");
      return 2;
    }
  }
  zarnik::test::Lexed lexed = zarnik::test::lex(zarnik::kItem);
  if (!lexed.ok) {
    std::fprintf(stderr, "derive_bench: the item does not lex: %s\n", lexed.error.c_str());
    return 1;
  }
  zarnik::TokenBuffer probe;
  zarnik::expand_once(lexed, probe);
  if (probe.size() > 5 && probe.is_ident(5, "compile_error")) {
    std::fprintf(stderr, "derive_bench: the derive failed: %s\n",
                 zarnik::test::str(zarnik::to_source(probe, 0, probe.size())).c_str());
    return 1;
  }
  zarnik::Measured m = zarnik::run(lexed, repeat, in_place);
  if (json) {
    std::printf(
        "{\"expansions\": %d, \"median_us\": %.2f, \"min_us\": %.2f, \"p90_us\": %.2f, "
        "\"input_tokens\": %u, \"output_tokens\": %u, \"output_text_bytes\": %zu}\n",
        repeat, m.median_us, m.min_us, m.p90_us, m.input_tokens, m.output_tokens,
        m.output_text_bytes);
  } else {
    std::printf("derive_bench: %d expansions of a %u-token struct\n", repeat, m.input_tokens);
    std::printf("  median %.2f us, min %.2f us, p90 %.2f us per expansion\n", m.median_us, m.min_us,
                m.p90_us);
    std::printf("  output: %u tokens (%zu bytes as text)\n", m.output_tokens, m.output_text_bytes);
  }
  return 0;
}
