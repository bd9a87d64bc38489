// The compiler may expand macros on several threads at once: 16 threads
// expanding many different inputs together must each get exactly the answer
// a lone thread gets. Run under ThreadSanitizer (scripts/sanitizers.sh) this
// also shows that the engine shares no mutable state.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/lexer.h"
#include "support/wire_io.h"
#include "zarnik/engine.h"

namespace zarnik::test {
namespace {

std::vector<std::string> sources() {
  std::vector<std::string> all;
  // Realistic items and drop bodies: the fuzz seed corpus.
  std::filesystem::path dir =
      std::filesystem::path(ZARNIK_SOURCE_ROOT) / "zarnik-macros/engine/fuzz/corpus/source";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream f(entry.path());
    std::stringstream s;
    s << f.rdbuf();
    all.push_back(s.str());
  }
  // And items of every size, so that threads run expansions of different
  // lengths side by side.
  for (int n = 1; n <= 40; ++n) {
    std::string fields, variants;
    for (int k = 0; k < n; ++k) {
      std::string f = "f" + std::to_string(k);
      fields += (k % 2 ? "#[pin] " : "") + f + ": Vec<[T; " + std::to_string(k) + "]>, ";
      variants += "V" + std::to_string(k) + (k % 3 ? "(#[pin] T, u8), " : " { #[pin] x: T }, ");
    }
    all.push_back("#[zarnik(project_replace)] struct S" + std::to_string(n) + "<T> { " + fields +
                  "}");
    all.push_back("#[zarnik(project = P, project_ref = R)] enum E" + std::to_string(n) + "<T> { " +
                  variants + "}");
  }
  return all;
}

std::vector<TokenRange> attribute_streams(const TokenBuffer& t) {
  TokenRange args{&t, 0, 0}, item{&t, 0, t.size()};
  if (t.is_punct(0, '#') && t.is_open(1, Delimiter::Bracket)) {
    if (t.is_open(3, Delimiter::Parenthesis)) args = TokenRange{&t, 4, t[3].partner};
    item.begin = t[1].partner + 1;
  }
  return {args, item};
}

TEST(ConcurrentExpansion, SixteenThreadsGetTheSingleThreadAnswers) {
  std::vector<WireInput> inputs;
  for (const std::string& source : sources()) {
    Lexed lexed = lex(source);
    ASSERT_TRUE(lexed.ok) << lexed.error;
    std::vector<TokenRange> streams = attribute_streams(lexed.tokens);
    inputs.push_back(encode_wire_input(ZARNIK_MACRO_ATTRIBUTE, streams));
    inputs.push_back(encode_wire_input(ZARNIK_MACRO_PINNED_DROP, streams));
    inputs.push_back(encode_wire_input(ZARNIK_MACRO_DERIVE, {lexed.all()}));
  }
  std::vector<WireOutput> expected;
  for (const WireInput& in : inputs) expected.push_back(call_engine(in));

  constexpr int kThreads = 16;
  constexpr int kRounds = 2;
  std::atomic<int> mismatches{0};
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Start together, each at another input and walking in its own stride.
      ++ready;
      while (ready.load() < kThreads) std::this_thread::yield();
      size_t n = inputs.size();
      for (int round = 0; round < kRounds; ++round) {
        for (size_t k = 0; k < n; ++k) {
          size_t i = (size_t(t) * 7 + k * (t % 2 ? 1 : n - 1)) % n;
          WireOutput got = call_engine(inputs[i]);
          if (got.sink_calls != 1 || got.words != expected[i].words ||
              got.text != expected[i].text) {
            ++mismatches;
          }
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_GT(inputs.size(), 200u);
}

}  // namespace
}  // namespace zarnik::test
