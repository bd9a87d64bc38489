// The golden-file helper: mismatches name the file and the first differing
// line, and ZARNIK_UPDATE_GOLDEN=1 rewrites the file instead of failing.
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/lexer.h"

namespace zarnik::test {
namespace {

// Runs `compare_golden` against throwaway files in the temporary directory and checks one
// `dump_tokens` text. `write` stores a file by calling the same function in update mode, and the
// comparisons after it run with the variable unset. The environment belongs to the whole process,
// so the variable is cleared before and after each fixture test as well as inside `write`.
class GoldenFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir();
    // The running test's name is part of the file name, so two tests of this fixture do not share
    // a file.
    name_ = std::string("zarnik_golden_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    unsetenv("ZARNIK_UPDATE_GOLDEN");
  }
  void TearDown() override {
    unsetenv("ZARNIK_UPDATE_GOLDEN");
    std::remove((dir_ + "/" + name_).c_str());
  }
  void write(const char* text) {
    setenv("ZARNIK_UPDATE_GOLDEN", "1", 1);
    // A failed ASSERT returns from `write` alone, before the variable is unset, and the test body
    // carries on; `TearDown` then clears it for the next test.
    ASSERT_TRUE(compare_golden(dir_, name_, text).ok);
    unsetenv("ZARNIK_UPDATE_GOLDEN");
  }
  std::string dir_, name_;
};

TEST_F(GoldenFile, MatchingOutputPasses) {
  write("a\nb\n");
  EXPECT_TRUE(compare_golden(dir_, name_, "a\nb\n").ok);
}

TEST_F(GoldenFile, MismatchNamesTheFirstDifferingLine) {
  write("a\nb\nc\n");
  GoldenCheck check = compare_golden(dir_, name_, "a\nB\nc\n");
  EXPECT_FALSE(check.ok);
  EXPECT_NE(check.message.find(name_ + ":2:"), std::string::npos) << check.message;
  EXPECT_NE(check.message.find("expected: b"), std::string::npos) << check.message;
  EXPECT_NE(check.message.find("actual:   B"), std::string::npos) << check.message;
  // Output that only grows or shrinks is a mismatch too.
  EXPECT_FALSE(compare_golden(dir_, name_, "a\nb\nc\nd\n").ok);
  EXPECT_FALSE(compare_golden(dir_, name_, "a\nb\n").ok);
  EXPECT_FALSE(compare_golden(dir_, name_, "a\nb\nc").ok);
}

TEST_F(GoldenFile, UpdateRewritesAndMissingFails) {
  // Nothing has been written yet, so this compares against a file that does not exist.
  GoldenCheck missing = compare_golden(dir_, name_, "x\n");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.message.find("ZARNIK_UPDATE_GOLDEN=1"), std::string::npos);
  write("x\n");
  write("y\n");
  EXPECT_TRUE(compare_golden(dir_, name_, "y\n").ok);
  EXPECT_FALSE(compare_golden(dir_, name_, "x\n").ok);
}

TEST(DumpTokens, PrintsSourceLikeText) {
  Lexed lexed = lex("impl<'a> Foo<'a> for Bar { fn f(&self) -> [u8; 2] { x::y += 1; } }");
  ASSERT_TRUE(lexed.ok) << lexed.error;
  EXPECT_EQ(dump_tokens(lexed.tokens, 0, lexed.tokens.size()),
            "impl < 'a > Foo < 'a > for Bar {fn f (& self) -> [u8 ; 2] {x :: y += 1 ;}}\n");
}

}  // namespace
}  // namespace zarnik::test
