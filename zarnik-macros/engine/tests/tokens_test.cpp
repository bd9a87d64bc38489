// Printing tokens as text for messages, the compile_error! conversion, and
// searching a buffer for an identifier.
#include <gtest/gtest.h>

#include "error.h"
#include "support/lexer.h"
#include "tokens/builder.h"

namespace zarnik::test {
namespace {

struct DisplayCase {
  const char* source;
  const char* expected;
};

class Display : public testing::TestWithParam<DisplayCase> {};

TEST_P(Display, PrintsLikeTheCompiler) {
  Lexed lexed = lex(GetParam().source);
  ASSERT_TRUE(lexed.ok) << lexed.error;
  EXPECT_EQ(str(to_display(lexed.tokens, 0, lexed.tokens.size())), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Display,
    testing::Values(
        DisplayCase{"foo", "foo"}, DisplayCase{"foo = 1 , bar ( x )", "foo = 1, bar(x)"},
        DisplayCase{"# [ attr ( a , b ) ]", "#[attr(a, b)]"}, DisplayCase{"a . b . 0", "a.b.0"},
        DisplayCase{"x::y", "x::y"}, DisplayCase{"let (a, b) = (1, 2) ;", "let (a, b) = (1, 2);"},
        DisplayCase{"f(x), [1; 2], {}", "f(x), [1; 2], {}"}, DisplayCase{"'a : 'b", "'a : 'b"}));

// A path from the user's spans resolves with the user's edition, in which
// `::core` need not exist (2015 without `extern crate core;`): the path is
// relative there. At the call site, which resolves with the macro crate's
// edition, it stays absolute.
TEST(CompileError, PathCarriesTheStartSpanAndTheGroupTheEndSpan) {
  TokenBuffer out;
  append_compile_error(out, Error{"bad \"x\"", 7, 9, {}});
  EXPECT_EQ(to_source(out, 0, out.size()), "core :: compile_error ! {\"bad \\\"x\\\"\"}");
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(out[i].span, 7u) << i;
  EXPECT_EQ(out[5].group_span, 9u);
  EXPECT_EQ(out[6].span, 9u);
  EXPECT_EQ(out[1].spacing, Spacing::Joint);
  EXPECT_EQ(out[2].spacing, Spacing::Alone);
}

TEST(CompileError, AnErrorAtTheCallSiteKeepsTheAbsolutePath) {
  TokenBuffer out;
  append_compile_error(out, Error::at(kCallSite, "internal"));
  EXPECT_EQ(to_source(out, 0, out.size()), ":: core :: compile_error ! {\"internal\"}");
  for (uint32_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].span, kCallSite) << i;
}

TEST(TokenBuffer, ContainsIdentLooksAtEveryDepthAndOnlyAtIdentifiers) {
  struct {
    const char* tokens;
    bool has_fn;
  } cases[] = {
      {"m!(fn f() {})", true},
      {"m!({ let f = || { fn g() {} }; })", true},
      {"m!(self.fun)", false},
      {"m!(\"fn\", r#fn, fn_)", false},
  };
  for (const auto& c : cases) {
    Lexed l = lex(c.tokens);
    EXPECT_EQ(l.tokens.contains_ident(0, l.tokens.size(), "fn"), c.has_fn) << c.tokens;
  }
}

// In item position the invocation names `core` through an `extern crate` of
// its own block, which no extern prelude needs: the user's spans throughout,
// the end span on the message's group.
TEST(CompileError, TheItemFormNamesCoreThroughItsOwnExternCrate) {
  TokenBuffer out;
  append_item_compile_error(out, Error{"bad", 7, 9, {}});
  EXPECT_EQ(to_source(out, 0, out.size()),
            "const _ : () = {extern crate core as __zarnik_core ; "
            "__zarnik_core :: compile_error ! {\"bad\"}} ;");
  ASSERT_EQ(out.size(), 23u);
  for (uint32_t i : {0u, 6u, 7u, 13u, 16u, 17u, 22u}) EXPECT_EQ(out[i].span, 7u) << i;
  EXPECT_EQ(out[18].group_span, 9u);
  EXPECT_EQ(out[19].span, 9u);
  // At the call site the bare form already resolves.
  TokenBuffer at_call_site;
  append_item_compile_error(at_call_site, Error::at(kCallSite, "internal"));
  EXPECT_EQ(to_source(at_call_site, 0, at_call_site.size()),
            ":: core :: compile_error ! {\"internal\"}");
}

}  // namespace
}  // namespace zarnik::test
