// The `#[zarnik]` rewrite: the re-emitted item token for token, and every
// diagnostic with the text it underlines.
#include <gtest/gtest.h>

#include "support/expand.h"

namespace zarnik::test {
namespace {

// Runs the attribute macro on source text and checks either the item it emits or the diagnostic it
// reports. One table compares whole outputs as text, a separate test looks at the spans of single
// tokens, which that text does not show, and a second table pins messages, their positions and
// which of two faults wins. The constant is the derive attribute that the rewritten items carry,
// spelled once for the first table.
constexpr const char* kDerive = "#[derive(::zarnik::__private::__ZarnikInternalDerive)]";

struct RewriteCase {
  const char* source;
  // Owned, unlike `source`, because the rows build it at run time by joining `kDerive` with
  // literals.
  std::string expected;  // the whole output as source text
};

class AttributeRewrite : public testing::TestWithParam<RewriteCase> {};

TEST_P(AttributeRewrite, ReEmitsTheItem) {
  Expanded e = expand_attribute(GetParam().source);
  // Expanding the empty source only supplies an `Expanded` to hold the expected tokens; its own
  // output is not read. Lexing the expected text and printing it with `to_source` keeps the
  // spacing used in the table from mattering.
  Expanded expected = expand_attribute("");
  expected.lexed = lex(GetParam().expected);
  EXPECT_EQ(e.text(), to_source(expected.lexed.tokens, 0, expected.lexed.tokens.size()));
}

// The arguments move unchanged from `#[zarnik(...)]` into `#[pin(__private(...))]`, with empty
// parentheses when there are none. The `#[pin]` on a field must survive, since it is the derive
// that reads it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeRewrite,
    testing::Values(
        RewriteCase{"#[zarnik] struct S { #[pin] f: T }",
                    std::string(kDerive) + " #[pin(__private())] struct S { #[pin] f: T }"},
        RewriteCase{"#[zarnik(PinnedDrop, project = P)] pub(crate) enum E { A(u8) }",
                    std::string(kDerive) +
                        " #[pin(__private(PinnedDrop, project = P))] pub(crate) enum E { A(u8) }"},
        // Arguments are not read here: the derive reports them.
        RewriteCase{"#[zarnik(Debug)] struct S(u8);",
                    std::string(kDerive) + " #[pin(__private(Debug))] struct S(u8);"},
        // Attributes still on the item come first, in their order.
        RewriteCase{"#[zarnik]\n/// Docs.\n#[derive(Debug)] struct S { a: u8 }",
                    "#[doc = \" Docs.\"] #[derive(Debug)] " + std::string(kDerive) +
                        " #[pin(__private())] struct S { a: u8 }"},
        RewriteCase{"#[zarnik] pub struct S(#[pin] T);",
                    std::string(kDerive) + " #[pin(__private())] pub struct S(#[pin] T);"},
        RewriteCase{"#[zarnik(!Unpin)] pub(in crate::a) struct S<T: ?Sized> where T: Copy { a: T }",
                    std::string(kDerive) +
                        " #[pin(__private(!Unpin))] pub(in crate::a) struct S<T: ?Sized> where "
                        "T: Copy { a: T }"}));

TEST(AttributeRewrite, TemplateTokensCarryTheCallSiteAndCopiesKeepTheirSpans) {
  Expanded e = expand_attribute("#[zarnik(UnsafeUnpin)] struct S { a: u8 }");
  // #[derive(...)] #[pin(__private(UnsafeUnpin))] struct S {...}
  ASSERT_GT(e.out.size(), 0u);
  // The first token is the `#` of the derive attribute, which comes from the template because this
  // item has no other attributes.
  EXPECT_EQ(e.out[0].span, kCallSite);
  // Without these flags the loop would also pass on an output that had lost the argument or the
  // `struct` keyword.
  bool saw_arg = false, saw_struct = false;
  for (uint32_t i = 0; i < e.out.size(); ++i) {
    if (e.out.is_ident(i, "UnsafeUnpin")) {
      saw_arg = true;
      EXPECT_EQ(e.span_text_of(i), "UnsafeUnpin");
    }
    if (e.out.is_ident(i, "struct")) {
      saw_struct = true;
      EXPECT_EQ(e.span_text_of(i), "struct");
    }
    // The input contains neither name, so each occurrence comes from the template. `__private` is
    // met twice, in the derive path and around the arguments.
    if (e.out.is_ident(i, "__private") || e.out.is_ident(i, "derive")) {
      EXPECT_EQ(e.out[i].span, kCallSite);
    }
  }
  EXPECT_TRUE(saw_arg);
  EXPECT_TRUE(saw_struct);
}

struct ErrorCase {
  const char* source;
  // A delimited group counts as one token, so the end can be a whole body such as `{ a: u8 }`. An
  // empty string means that no error is expected.
  const char* expected;  // "message" @ `start` .. `end`
};

class AttributeError : public testing::TestWithParam<ErrorCase> {};

TEST_P(AttributeError, ReportsAtTheNamedTokens) {
  EXPECT_EQ(expand_attribute(GetParam().source).error(), GetParam().expected);
}

// For a wrong item kind the range starts after the attributes, at the visibility if there is one:
// `#[inline] pub fn f() {}` is reported from `pub` to `{}`. A stray `#[pin]` or second `#[zarnik]`
// is reported at that attribute alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeError,
    testing::Values(
        ErrorCase{"#[zarnik] union U { a: u8 }",
                  "\"#[zarnik] attribute may only be used on structs or enums\" @ `union` .. `{ a: "
                  "u8 }`"},
        ErrorCase{"#[zarnik] #[inline] pub fn f() {}",
                  "\"#[zarnik] attribute may only be used on structs or enums\" @ `pub` .. `{}`"},
        ErrorCase{"#[zarnik] impl S {}",
                  "\"#[zarnik] attribute may only be used on structs or enums\" @ `impl` .. `{}`"},
        ErrorCase{"#[zarnik] type A = u8;",
                  "\"#[zarnik] attribute may only be used on structs or enums\" @ `type` .. `;`"},
        ErrorCase{"#[zarnik] #[pin] struct S { a: u8 }",
                  "\"#[pin] attribute may only be used on fields of structs or variants\" @ `#` .. "
                  "`[pin]`"},
        ErrorCase{"#[zarnik] #[zarnik] struct S { a: u8 }",
                  "\"duplicate #[zarnik] attribute\" @ `#` .. `[zarnik]`"},
        // A wrong item kind hides a stray #[pin]; a stray #[pin] hides a second #[zarnik].
        ErrorCase{"#[zarnik] #[pin] fn f() {}",
                  "\"#[zarnik] attribute may only be used on structs or enums\" @ `fn` .. `{}`"},
        ErrorCase{"#[zarnik] #[zarnik] #[pin(x)] enum E { A }",
                  "\"#[pin] attribute may only be used on fields of structs or variants\" @ `#` .. "
                  "`[pin(x)]`"},
        // Raw names are the names.
        ErrorCase{"#[zarnik] #[r#zarnik] struct S { a: u8 }",
                  "\"duplicate #[zarnik] attribute\" @ `#` .. `[r#zarnik]`"},
        ErrorCase{"#[zarnik] #[r#pin] struct S { a: u8 }",
                  "\"#[pin] attribute may only be used on fields of structs or variants\" @ `#` .. "
                  "`[r#pin]`"},
        // Paths that are not exactly the identifier do not count.
        ErrorCase{"#[zarnik] #[zarnik::zarnik] #[::pin] struct S { a: u8 }", ""}));

}  // namespace
}  // namespace zarnik::test
