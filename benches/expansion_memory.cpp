// expansion_memory: the engine's peak heap use on huge items, through the C
// entry point as the bridge calls it, to show that memory grows linearly
// with the input and what one output op costs.
//
//   expansion_memory [FIELDS...]      (default 1000 10000 100000)
//
// For a struct of N fields (every other one pinned, `project_replace`), the
// attribute and then the derive on its answer: the peak of live heap bytes
// during the call (the input buffer, which the bridge owns, excluded), the
// output's op count, and the peak per output op and per input token.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "support/lexer.h"
#include "support/wire_io.h"
#include "zarnik/engine.h"

namespace {
size_t live = 0, peak = 0;
}  // namespace

// Counting operator new: a size header in front of every block.
void* operator new(size_t size) {
  void* p = std::malloc(size + 16);
  if (p == nullptr) throw std::bad_alloc();
  *static_cast<size_t*>(p) = size;
  live += size;
  if (live > peak) peak = live;
  return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  char* block = static_cast<char*>(p) - 16;
  live -= *reinterpret_cast<size_t*>(block);
  std::free(block);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace zarnik {
namespace {

struct Measured {
  size_t peak_bytes = 0;
  uint32_t ops = 0;
  size_t input_tokens = 0;
};

Measured measure(const test::WireInput& in) {
  Measured m;
  m.input_tokens = in.tokens.size();
  size_t before = live;
  peak = live;
  // The sink's copy is the bridge's, and counted: it is part of the call.
  test::WireOutput out = test::call_engine(in);
  m.peak_bytes = peak - before;
  m.ops = out.words.size() >= 3 ? out.words[2] : 0;
  return m;
}

void report(const char* what, size_t fields, const Measured& m) {
  std::printf(
      "%-10s %8zu fields %9zu input tokens %9u ops  peak %10.1f KiB  %6.1f B/op  %6.1f B/token\n",
      what, fields, m.input_tokens, m.ops, m.peak_bytes / 1024.0, double(m.peak_bytes) / m.ops,
      double(m.peak_bytes) / m.input_tokens);
}

int run(const std::vector<size_t>& sizes) {
  for (size_t n : sizes) {
    std::string source = "#[zarnik(project_replace)] pub struct Huge<T, U: Clone> { ";
    for (size_t k = 0; k < n; ++k) {
      source += (k % 2 ? "#[pin] pub f" : "f") + std::to_string(k) + ": Option<Vec<(T, U)>>, ";
    }
    source += "}";
    test::Lexed lexed = test::lex(source);
    if (!lexed.ok) return 1;
    const TokenBuffer& t = lexed.tokens;
    uint32_t close = t[1].partner;
    std::vector<TokenRange> streams{TokenRange{&t, 4, t[3].partner},
                                    TokenRange{&t, close + 1, t.size()}};
    test::WireInput attr = test::encode_wire_input(ZARNIK_MACRO_ATTRIBUTE, streams);
    report("attribute", n, measure(attr));
    // The derive's input: the attribute's answer without its #[derive].
    test::WireOutput answer = test::call_engine(attr);
    TokenBuffer rebuilt, item;
    if (!test::rebuild_wire_output(answer, attr.tokens, attr.span_count, rebuilt).empty()) return 1;
    for (uint32_t i = 0; i + 2 < rebuilt.size(); i = rebuilt.tree_end(i)) {
      if (rebuilt.is_punct(i, '#') && rebuilt.is_ident(i + 2, "derive")) {
        item.append(rebuilt, 0, i);
        item.append(rebuilt, rebuilt[i + 1].partner + 1, rebuilt.size());
        break;
      }
    }
    test::WireInput derive =
        test::encode_wire_input(ZARNIK_MACRO_DERIVE, {TokenRange{&item, 0, item.size()}});
    report("derive", n, measure(derive));
  }
  return 0;
}

}  // namespace
}  // namespace zarnik

int main(int argc, char** argv) {
  std::vector<size_t> sizes;
  for (int k = 1; k < argc; ++k) sizes.push_back(std::strtoul(argv[k], nullptr, 10));
  if (sizes.empty()) sizes = {1000, 10000, 100000};
  return zarnik::run(sizes);
}
