// syntax_bench: throughput of the syntax layer over a list of Rust files.
//
//   syntax_bench [--repeat N] [--json] LIST
//
// For every file in LIST (one path per line): lex it (the test lexer, as the
// compiler's token trees), parse it whole as a SourceFile, and print the tree
// back to tokens (each node's own tokens with its children's printing in
// between, as generated code copies input tokens), counting them. Each phase is timed per file; the
// best of N passes (default 3) is reported as MB/s of source text for lex, parse, print and the
// three together. Files that do not lex or parse are counted and left out of the numbers.
// benches/run_syntax_bench.sh compares these numbers with the same work done by the usual Rust
// parsing library.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "support/lexer.h"
#include "syntax/parse.h"

namespace zarnik {
namespace {

using Clock = std::chrono::steady_clock;

bool bench_read_file(const std::string& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return true;
}

// Each node's own tokens with its children's printing in their places; with
// its own stack, as trees can be deeper than the call stack.
void print_tree(const TokenBuffer& tokens, syntax::NodeRef root, TokenBuffer& out) {
  struct Frame {
    syntax::NodeRef node;
    uint32_t at;
    syntax::NodeRef next;
  };
  std::vector<Frame> stack{{root, root.begin(), root.first_child()}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (!top.next.valid()) {
      out.append(tokens, top.at, top.node.end());
      stack.pop_back();
      continue;
    }
    syntax::NodeRef c = top.next;
    out.append(tokens, top.at, c.begin());
    top.at = c.end();
    top.next = c.next_sibling();
    stack.push_back(Frame{c, c.begin(), c.first_child()});
  }
}

struct Pass {
  double lex = 0, parse = 0, print = 0;  // seconds
  uint64_t bytes = 0, tokens = 0, printed = 0;
  unsigned files = 0, lex_failures = 0, parse_failures = 0;
};

double seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

Pass run_pass(const std::vector<std::string>& sources) {
  Pass p;
  for (const std::string& source : sources) {
    Clock::time_point t0 = Clock::now();
    test::Lexed lexed = test::lex(source);
    Clock::time_point t1 = Clock::now();
    if (!lexed.ok) {
      ++p.lex_failures;
      continue;
    }
    Result<syntax::Tree> tree =
        syntax::parse(lexed.tokens, 0, lexed.tokens.size(), syntax::Entry::SourceFile);
    Clock::time_point t2 = Clock::now();
    if (!tree.ok()) {
      ++p.parse_failures;
      continue;
    }
    TokenBuffer printed;
    printed.tokens.reserve(lexed.tokens.size());
    printed.text.reserve(lexed.tokens.text.size());
    print_tree(lexed.tokens, tree->root(), printed);
    Clock::time_point t3 = Clock::now();
    p.lex += seconds(t0, t1);
    p.parse += seconds(t1, t2);
    p.print += seconds(t2, t3);
    p.bytes += source.size();
    p.tokens += lexed.tokens.size();
    p.printed += printed.size();
    ++p.files;
  }
  return p;
}

double mb_per_s(uint64_t bytes, double s) { return s > 0 ? bytes / 1e6 / s : 0; }

int bench_main(int argc, char** argv) {
  unsigned repeat = 3;
  bool json = false;
  const char* list = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
      repeat = static_cast<unsigned>(std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--json") == 0) {
      json = true;
    } else {
      list = argv[i];
    }
  }
  if (list == nullptr || repeat == 0) {
    std::fprintf(stderr, "usage: syntax_bench [--repeat N] [--json] LIST\n");
    return 2;
  }
  std::string list_text;
  if (!bench_read_file(list, list_text)) {
    std::fprintf(stderr, "syntax_bench: cannot read %s\n", list);
    return 2;
  }
  std::vector<std::string> sources;
  for (size_t at = 0; at < list_text.size();) {
    size_t nl = list_text.find('\n', at);
    if (nl == std::string::npos) nl = list_text.size();
    std::string path = list_text.substr(at, nl - at);
    at = nl + 1;
    if (path.empty()) continue;
    sources.emplace_back();
    if (!bench_read_file(path, sources.back())) {
      std::fprintf(stderr, "syntax_bench: cannot read %s\n", path.c_str());
      return 2;
    }
  }

  Pass best;
  for (unsigned r = 0; r < repeat; ++r) {
    Pass p = run_pass(sources);
    if (r == 0 || p.lex + p.parse + p.print < best.lex + best.parse + best.print) best = p;
  }
  double total = best.lex + best.parse + best.print;
  if (json) {
    std::printf(
        "{\"files\": %u, \"bytes\": %llu, \"lex_mb_s\": %.2f, \"parse_mb_s\": %.2f, "
        "\"print_mb_s\": %.2f, \"total_mb_s\": %.2f}\n",
        best.files, static_cast<unsigned long long>(best.bytes), mb_per_s(best.bytes, best.lex),
        mb_per_s(best.bytes, best.parse), mb_per_s(best.bytes, best.print),
        mb_per_s(best.bytes, total));
    return 0;
  }
  std::printf("zarnik syntax: %u files, %.1f MB, %llu tokens (best of %u)\n", best.files,
              best.bytes / 1e6, static_cast<unsigned long long>(best.tokens), repeat);
  if (best.printed != best.tokens) {
    std::printf("  warning: printed %llu tokens\n", static_cast<unsigned long long>(best.printed));
  }
  if (best.lex_failures + best.parse_failures > 0) {
    std::printf("  left out: %u files that do not lex, %u that do not parse\n", best.lex_failures,
                best.parse_failures);
  }
  std::printf("  lex    %8.1f MB/s  %7.3f s\n", mb_per_s(best.bytes, best.lex), best.lex);
  std::printf("  parse  %8.1f MB/s  %7.3f s\n", mb_per_s(best.bytes, best.parse), best.parse);
  std::printf("  print  %8.1f MB/s  %7.3f s\n", mb_per_s(best.bytes, best.print), best.print);
  std::printf("  total  %8.1f MB/s  %7.3f s\n", mb_per_s(best.bytes, total), total);
  return 0;
}

}  // namespace
}  // namespace zarnik

int main(int argc, char** argv) { return zarnik::bench_main(argc, argv); }
