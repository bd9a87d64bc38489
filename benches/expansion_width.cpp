// expansion_width: whether every pass of the engine is linear in an item's
// width. For each kind of element, an item with 10,000 and one with 100,000
// of them goes through the C entry point as the bridge calls it (for
// `#[zarnik]`: the attribute, then the derive on its answer), and the time
// per element of both is reported with their ratio, which stays near 1 for
// a linear pass (a quadratic one shows as about 10).
//
//   expansion_width [SMALL LARGE]     (default 10000 100000)
//
// The kinds: fields (every fourth pinned, `project_replace`), enum variants
// (a named projection), generic parameters, attributes on one field, and the
// statements of a `#[pinned_drop]` body. Time is the best of three calls.
// Build the engine as users do (-O0) to see their figures; a ratio shows at
// any optimisation level.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/lexer.h"
#include "support/wire_io.h"
#include "zarnik/engine.h"

namespace zarnik {
namespace {

// The source of an item with `n` elements of kind `kind`.
std::string item_source(const std::string& kind, size_t n) {
  std::string s;
  if (kind == "fields") {
    s = "#[zarnik(project_replace)] pub struct Wide<T> { ";
    for (size_t k = 0; k < n; ++k) {
      s += (k % 4 == 0 ? "#[pin] f" : "f") + std::to_string(k) + ": Option<T>, ";
    }
    s += "}";
  } else if (kind == "variants") {
    s = "#[zarnik(project = WideProj)] pub enum Wide<T> { ";
    for (size_t k = 0; k < n; ++k) {
      s += "V" + std::to_string(k) + (k % 2 ? "(#[pin] T, u8), " : " { a: u8 }, ");
    }
    s += "}";
  } else if (kind == "generics") {
    s = "#[zarnik] pub struct Wide<";
    for (size_t k = 0; k < n; ++k) s += "'a" + std::to_string(k) + ", T" + std::to_string(k) + ", ";
    s += "> { #[pin] a: u8, b: core::marker::PhantomData<(";
    for (size_t k = 0; k < n; ++k) s += "&'a" + std::to_string(k) + " T" + std::to_string(k) + ", ";
    s += ")> }";
  } else if (kind == "attributes") {
    s = "#[zarnik] pub struct Wide { ";
    for (size_t k = 0; k < n; ++k) s += "#[doc = \"" + std::to_string(k) + "\"] ";
    s += "#[pin] a: u8 }";
  } else {  // statements
    s = "#[pinned_drop] impl PinnedDrop for Wide { fn drop(self: Pin<&mut Self>) { ";
    for (size_t k = 0; k < n; ++k) s += "let _ = self.a + " + std::to_string(k) + "; ";
    s += "} }";
  }
  return s;
}

double seconds_of(const test::WireInput& in) {
  double best = 1e30;
  for (int round = 0; round < 3; ++round) {
    auto start = std::chrono::steady_clock::now();
    test::WireOutput out = test::call_engine(in);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!out.called) return -1;
    if (took.count() < best) best = took.count();
  }
  return best;
}

// The time of one whole expansion of the item: the attribute and then the
// derive on its answer, or the `#[pinned_drop]` attribute.
double expand_seconds(const std::string& source) {
  test::Lexed lexed = test::lex(source);
  if (!lexed.ok) return -1;
  const TokenBuffer& t = lexed.tokens;
  bool pinned_drop = t.is_ident(2, "pinned_drop");
  uint32_t close = t[1].partner;
  TokenRange args =
      t.is_open(3, Delimiter::Parenthesis) ? TokenRange{&t, 4, t[3].partner} : TokenRange{&t, 3, 3};
  std::vector<TokenRange> streams{args, TokenRange{&t, close + 1, t.size()}};
  test::WireInput attr = test::encode_wire_input(
      pinned_drop ? ZARNIK_MACRO_PINNED_DROP : ZARNIK_MACRO_ATTRIBUTE, streams);
  double total = seconds_of(attr);
  if (pinned_drop || total < 0) return total;
  // The derive's input: the attribute's answer without its #[derive].
  test::WireOutput answer = test::call_engine(attr);
  TokenBuffer rebuilt, item;
  if (!test::rebuild_wire_output(answer, attr.tokens, attr.span_count, rebuilt).empty()) return -1;
  for (uint32_t i = 0; i + 2 < rebuilt.size(); i = rebuilt.tree_end(i)) {
    if (rebuilt.is_punct(i, '#') && rebuilt.is_ident(i + 2, "derive")) {
      item.append(rebuilt, 0, i);
      item.append(rebuilt, rebuilt[i + 1].partner + 1, rebuilt.size());
      break;
    }
  }
  double derive =
      seconds_of(test::encode_wire_input(ZARNIK_MACRO_DERIVE, {TokenRange{&item, 0, item.size()}}));
  return derive < 0 ? derive : total + derive;
}

int run(size_t small, size_t large) {
  std::printf("%-11s %14s %14s %7s\n", "kind", "us/element", "us/element", "ratio");
  std::printf("%-11s %14zu %14zu\n", "", small, large);
  for (const char* kind : {"fields", "variants", "generics", "attributes", "statements"}) {
    double a = expand_seconds(item_source(kind, small));
    double b = expand_seconds(item_source(kind, large));
    if (a < 0 || b < 0) {
      std::fprintf(stderr, "expansion_width: the %s item did not expand\n", kind);
      return 1;
    }
    double per_a = a * 1e6 / small, per_b = b * 1e6 / large;
    std::printf("%-11s %14.3f %14.3f %7.2f\n", kind, per_a, per_b, per_b / per_a);
  }
  return 0;
}

}  // namespace
}  // namespace zarnik

int main(int argc, char** argv) {
  size_t small = argc > 2 ? std::strtoul(argv[1], nullptr, 10) : 10000;
  size_t large = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 100000;
  return zarnik::run(small, large);
}
