// The names the expansion makes for itself: lengthened with `_` past every
// identifier of the input they could be, and only those.
#include "zarnik/derive/fresh_names.h"

#include <gtest/gtest.h>

#include "support/lexer.h"
#include "support/std_text.h"

namespace zarnik::test {
namespace {

struct FreshCase {
  const char* input;
  const char* base;
  const char* expected;
};

void PrintTo(const FreshCase& c, std::ostream* os) { *os << c.base << " in " << c.input; }

class FreshName : public testing::TestWithParam<FreshCase> {};

TEST_P(FreshName, AvoidsEveryIdentifierOfTheInput) {
  Lexed input = lex(GetParam().input);
  ASSERT_TRUE(input.ok) << input.error;
  TokenBuffer out;
  TokenBuilder b(out);
  projection::FreshNames(input.all()).append_name(Text::from_c_string(GetParam().base), kMixedSite, b);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(str(out.text_of(0u)), GetParam().expected);
  EXPECT_EQ(out[0].span, kMixedSite);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreshName,
    testing::Values(
        FreshCase{"struct S { a: u8 }", "__guard", "__guard"},
        FreshCase{"struct S { __guard: u8 }", "__guard", "__guard_"},
        // `r#x` is `x`; words that only begin with the name take nothing.
        FreshCase{"struct S { r#__guard: __guard__, __guards: u8 }", "__guard", "__guard_"},
        FreshCase{"struct S<__guard, __guard_> { a: [u8; __guard__x] }", "__guard", "__guard__"},
        // Names made from the item's name, such as the projection types'.
        FreshCase{"struct S { a: mod_::__S, b: __S_ }", "__S", "__S__"},
        // Inside groups and macro invocations too.
        FreshCase{"struct S { a: m!(_zarnik) }", "_zarnik", "_zarnik_"}));

TEST(FreshPrefix, AvoidsThePrefixFollowedByDigits) {
  struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"struct S { a: u8 }", "__field"},
      {"struct S { __field: u8, __fields: u8, __field_x: u8 }", "__field"},
      {"struct S { __field0: u8 }", "__field_"},
      {"struct S { __field12: u8, __field_3: u8 }", "__field__"},
  };
  for (const auto& c : cases) {
    Lexed input = lex(c.input);
    ASSERT_TRUE(input.ok) << input.error;
    EXPECT_EQ(str(projection::FreshNames(input.all()).prefix("__field")), c.expected) << c.input;
  }
}

}  // namespace
}  // namespace zarnik::test
