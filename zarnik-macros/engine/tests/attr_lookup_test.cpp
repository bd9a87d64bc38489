// Attribute lookup: exact-name matching, duplicates and bare-name checks.
#include "syntax/attr_lookup.h"

#include <gtest/gtest.h>

#include "support/lexer.h"
#include "syntax/ast.h"
#include "syntax/parse.h"

namespace zarnik::test {
namespace {

using syntax::NodeKind;
using syntax::NodeRef;

// Parses small structs and asks the two `SliceExt` lookups for an attribute by name. Each `Case`
// becomes the one field of `struct S`, and `lookup` flattens its result to a string, so that
// position, absence and error compare alike. The last test runs `find` on the item's own
// attributes instead.
struct Case {
  const char* field;     // one named field with its attributes
  const char* expected;  // position, "none", or the error and the text it underlines
};

// An error carries only span ids, so `lexed` comes along to turn them back into text. For `#[pin]
// #[pin] a: u8` they name the second attribute's `#` and its group, printed as `#..[pin]`.
std::string lookup(const Lexed& lexed, const syntax::Tree& tree) {
  NodeRef field = tree.root().child(NodeKind::NamedFields).child(NodeKind::NamedField);
  Result<uint32_t> r = syntax::SliceExt::position_exact(field, "pin");
  if (!r) {
    SpanTable spans(static_cast<uint32_t>(lexed.spans.size()));
    return str(r.error().message) + " @ " + std::string(span_text(lexed, spans, r.error().start)) +
           ".." + std::string(span_text(lexed, spans, r.error().end));
  }
  // `kNone` is a successful answer, not an error. Other values count from 0 over all attributes:
  // `#[other] #[pin]` gives 1.
  return *r == kNone ? "none" : std::to_string(*r);
}

class PositionExact : public testing::TestWithParam<Case> {};

TEST_P(PositionExact, FindsTheOneBarePin) {
  Lexed lexed = lex(std::string("struct S { ") + GetParam().field + " }");
  ASSERT_TRUE(lexed.ok) << lexed.error;
  Result<syntax::Tree> tree = syntax::parse(lexed.all(), syntax::Entry::Item);
  ASSERT_TRUE(tree.ok()) << tree.error().message;
  EXPECT_EQ(lookup(lexed, *tree), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PositionExact,
    testing::Values(Case{"#[pin] a: u8", "0"}, Case{"#[other] #[pin] a: u8", "1"},
                    Case{"a: u8", "none"}, Case{"#[my::pin] #[::pin] a: u8", "none"},
                    Case{"#[pin] #[pin] a: u8", "duplicate #[pin] attribute @ #..[pin]"},
                    // `r#pin` is the name `pin`.
                    Case{"#[r#pin] a: u8", "0"},
                    Case{"#[pin] #[r#pin] a: u8", "duplicate #[pin] attribute @ #..[r#pin]"},
                    // The duplicate test comes before the form test.
                    Case{"#[pin] #[pin(x)] a: u8", "duplicate #[pin] attribute @ #..[pin(x)]"},
                    Case{"#[pin(foo)] a: u8", "unexpected token in attribute @ (..("},
                    Case{"#[pin = 1] a: u8", "unexpected token in attribute @ =..="}));

TEST(SliceExtFind, ReturnsTheFirstExactMatch) {
  Lexed lexed = lex("#[zarnik::zarnik] #[zarnik(a)] #[zarnik(b)] struct S;");
  Result<syntax::Tree> tree = syntax::parse(lexed.all(), syntax::Entry::Item);
  ASSERT_TRUE(tree.ok()) << tree.error().message;
  // The two-segment path is skipped. `a` and `b` differ so that the text shows which match came
  // back; arguments do not stop `find`, while `position_exact` rejects `#[pin(foo)]`.
  NodeRef found = syntax::SliceExt::find(tree->root(), "zarnik");
  ASSERT_TRUE(found.valid());
  EXPECT_EQ(to_source(found.range()), "# [zarnik (a)]");
  EXPECT_FALSE(syntax::SliceExt::find(tree->root(), "pin").valid());
}

}  // namespace
}  // namespace zarnik::test
