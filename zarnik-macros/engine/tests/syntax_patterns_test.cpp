// The parser on patterns: the tree of every pattern form, how or-patterns,
// ranges and references group, the errors, and deep nesting.
#include <gtest/gtest.h>

#include <string>

#include "support/bracketed.h"
#include "support/tree_dump.h"

namespace zarnik::test {
namespace {

using syntax::Entry;

// Pairs a source string with the text expected from it, and three parameterized fixtures run such
// pairs through parse_text with Entry::Pattern. PatTree compares a dump of node kinds and then
// checks the tree's shape, PatGrouping compares a bracketed rendering that keeps the operators
// visible, and PatError compares the whole error text. The deep nesting test builds its inputs at
// run time, so it stands apart from the pairs.
struct PatCase {
  const char* source;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of PatCase.
// Without it a failing case would be shown as raw bytes instead of its source.
void PrintTo(const PatCase& c, std::ostream* os) { *os << c.source; }

// These are macros and not constants because adjacent string literals join at compile time, which
// lets a case splice them into a longer literal.
#define P1 "(Path (PathSegment (Name)))"
#define P2 "(Path (PathSegment (Name)) (PathSegment (Name)))"
#define TY "(PathType " P1 ")"
#define ID "(IdentPat (Name))"

class PatTree : public testing::TestWithParam<PatCase> {};

// The ok() check has to come first and be fatal, since the later lines take the tree's value. The
// dump holds node kinds but no token text, so the shape check covers the token range from 0 to the
// token count; an empty string is its passing result.
TEST_P(PatTree, ParsesToTheExpectedTree) {
  Parsed parsed = parse_text(GetParam().source, Entry::Pattern);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(dump_tree(parsed.tree.value()), GetParam().expected);
  EXPECT_EQ(check_tree_shape(parsed.tree.value(), 0, parsed.lexed->tokens.size()), "");
}

// `ref` and `mut` leave no node, so `ref mut x` dumps just like `x`. A pattern after `@` becomes a
// second child behind the name.
INSTANTIATE_TEST_SUITE_P(
    Bindings, PatTree,
    testing::Values(PatCase{"x", ID}, PatCase{"ref x", ID}, PatCase{"mut x", ID},
                    PatCase{"ref mut x", ID}, PatCase{"r#match", ID},
                    PatCase{"x @ Some(_)",
                            "(IdentPat (Name) (TupleStructPat " P1 " (WildcardPat)))"},
                    PatCase{"rest @ ..", "(IdentPat (Name) (RestPat))"},
                    PatCase{"x @ 1..=5", "(IdentPat (Name) (RangePat (LiteralPat) (LiteralPat)))"},
                    PatCase{"_", "(WildcardPat)"}, PatCase{"..", "(RestPat)"}));

// A minus sign belongs to the literal: `-1` gives one LiteralPat with no prefix node around it.
INSTANTIATE_TEST_SUITE_P(
    Literals, PatTree,
    testing::Values(PatCase{"1", "(LiteralPat)"}, PatCase{"-1", "(LiteralPat)"},
                    PatCase{"-1.5", "(LiteralPat)"}, PatCase{"'a'", "(LiteralPat)"},
                    PatCase{"\"s\"", "(LiteralPat)"}, PatCase{"b'x'", "(LiteralPat)"},
                    PatCase{"br\"x\"", "(LiteralPat)"}, PatCase{"true", "(LiteralPat)"}));

// A lone `a` would be an IdentPat, but as a range bound it is a PathPat. An open range has one
// child, and the dump does not tell which end is absent: `a..` and `..=b` give the same text.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PatTree,
    testing::Values(PatCase{"0..=9", "(RangePat (LiteralPat) (LiteralPat))"},
                    PatCase{"'a'..='z'", "(RangePat (LiteralPat) (LiteralPat))"},
                    PatCase{"-128..=-1", "(RangePat (LiteralPat) (LiteralPat))"},
                    PatCase{"0..9", "(RangePat (LiteralPat) (LiteralPat))"},
                    PatCase{"0...9", "(RangePat (LiteralPat) (LiteralPat))"},
                    PatCase{"a..", "(RangePat (PathPat " P1 "))"},
                    PatCase{"..=b", "(RangePat (PathPat " P1 "))"},
                    PatCase{"..5", "(RangePat (LiteralPat))"},
                    PatCase{"MIN..=MAX", "(RangePat (PathPat " P1 ") (PathPat " P1 "))"},
                    PatCase{"i32::MIN..=0", "(RangePat (PathPat " P2 ") (LiteralPat))"},
                    PatCase{"<T as Tr>::C..=5", "(RangePat (PathPat (QualifiedSelf " TY " " P1
                                                ") " P1 ") (LiteralPat))"}));

// In a struct pattern a plain `..` adds no node, yet an attribute before it hangs directly under
// StructPat. A field written `c: (d, e)` holds a Name and then its pattern, the shorthand forms
// hold a Name alone, and `0: x` holds only the pattern because a number makes no Name.
INSTANTIATE_TEST_SUITE_P(
    Paths, PatTree,
    testing::Values(PatCase{"crate::X", "(PathPat " P2 ")"}, PatCase{"Self", "(PathPat " P1 ")"},
                    PatCase{"<T>::C", "(PathPat (QualifiedSelf " TY ") " P1 ")"},
                    PatCase{"S(a, ..)", "(TupleStructPat " P1 " " ID " (RestPat))"},
                    PatCase{"Self(x)", "(TupleStructPat " P1 " " ID ")"},
                    PatCase{"E::V()", "(TupleStructPat " P2 ")"},
                    PatCase{"S { a, .. }", "(StructPat " P1 " (StructPatField (Name)))"},
                    PatCase{"S { ref mut a, box b, 0: x, c: (d, e), #[cfg(x)] .. }",
                            "(StructPat " P1
                            " (StructPatField (Name)) (StructPatField (Name)) (StructPatField " ID
                            ") (StructPatField (Name) (TuplePat " ID " " ID ")) (Attr " P1
                            " (DelimArgs)))"},
                    PatCase{"S { #[cfg(x)] a: ::b::C }",
                            "(StructPat " P1 " (StructPatField (Attr " P1
                            " (DelimArgs)) (Name) (PathPat " P2 ")))"},
                    PatCase{"Self::A { a }", "(StructPat " P2 " (StructPatField (Name)))"},
                    PatCase{"m!()", "(MacroPat (MacroCall " P1 " (DelimArgs)))"},
                    PatCase{"a::m![x]", "(MacroPat (MacroCall " P2 " (DelimArgs)))"}));

// The comma decides between the first two parenthesized forms: `(a)` is a ParenPat and `(a,)` a
// TuplePat. `(..)` is a TuplePat even without a comma. `&&a` must yield two nested RefPat nodes.
INSTANTIATE_TEST_SUITE_P(
    Compound, PatTree,
    testing::Values(
        PatCase{"&a", "(RefPat " ID ")"}, PatCase{"&mut a", "(RefPat " ID ")"},
        PatCase{"&&a", "(RefPat (RefPat " ID "))"},
        PatCase{"&(a, b)", "(RefPat (TuplePat " ID " " ID "))"}, PatCase{"()", "(TuplePat)"},
        PatCase{"(a)", "(ParenPat " ID ")"}, PatCase{"(a,)", "(TuplePat " ID ")"},
        PatCase{"(..)", "(TuplePat (RestPat))"},
        PatCase{"(a, .., b)", "(TuplePat " ID " (RestPat) " ID ")"}, PatCase{"[]", "(SlicePat)"},
        PatCase{"[a, b @ .., c]", "(SlicePat " ID " (IdentPat (Name) (RestPat)) " ID ")"},
        PatCase{"box a", "(BoxPat " ID ")"},
        PatCase{"const { 1 }",
                "(ConstBlockPat (BlockExpr (ExprStmt "
                "(LiteralExpr))))"},
        PatCase{"A | B", "(OrPat " ID " " ID ")"}, PatCase{"| A | B", "(OrPat " ID " " ID ")"},
        // A leading `|` before one alternative still has its node.
        PatCase{"| A", "(OrPat " ID ")"},
        PatCase{"Some(A | B)", "(TupleStructPat " P1 " (OrPat " ID " " ID "))"}));

// How the operators of patterns group.
class PatGrouping : public testing::TestWithParam<PatCase> {};

// Comparing the bracketed text shows which operands each operator took, with the operators
// themselves in view, which the node dump leaves out.
TEST_P(PatGrouping, GroupsAsRustDoes) {
  Parsed parsed = parse_text(GetParam().source, Entry::Pattern);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(bracketed(parsed.tree->root()), GetParam().expected);
}

// `&` binds tighter than `|`, and `|` tighter than the tuple comma, so `(A | B, C)` has two
// elements. In `1.. | 5` the range stays open and ends before the `|`.
INSTANTIATE_TEST_SUITE_P(Operators, PatGrouping,
                         testing::Values(PatCase{"x @ 1..=5 | y", "(x @ (1 ..= 5) | y)"},
                                         PatCase{"&a | &b", "((& a) | (& b))"},
                                         PatCase{"(A | B, C)", "((A | B) , C)"},
                                         PatCase{"&&a", "(&(& a))"},
                                         PatCase{"1.. | 5", "((1 ..) | 5)"}));

class PatError : public testing::TestWithParam<PatCase> {};

// The whole text is compared, so a case fixes both the message and the token after `@`, which
// reads `<end>` when the input runs out.
TEST_P(PatError, ReportsOneErrorAtTheOffendingToken) {
  Parsed parsed = parse_text(GetParam().source, Entry::Pattern);
  EXPECT_EQ(parsed.error(), GetParam().expected);
}

// `a..` is a complete pattern, but `..=` and `0..=` must have an upper bound. For `&0..=5` the
// reference takes only the `0`, and the error then names the single `.` that follows.
INSTANTIATE_TEST_SUITE_P(
    Errors, PatError,
    testing::Values(PatCase{"", "error: unexpected end of input, expected pattern @ `<end>`"},
                    PatCase{"if", "error: expected pattern @ `if`"},
                    PatCase{"A |", "error: unexpected end of input, expected pattern @ `<end>`"},
                    PatCase{"..=", "error: unexpected end of input, expected pattern @ `<end>`"},
                    PatCase{"0..=", "error: unexpected end of input, expected pattern @ `<end>`"},
                    // A reference to a range needs parentheses.
                    PatCase{"&0..=5", "error: unexpected token @ `.`"},
                    PatCase{"S { a b }", "error: expected `,` @ `b`"},
                    PatCase{"S { 0 }", "error: expected identifier @ `0`"},
                    PatCase{"(a b)", "error: expected `,` @ `b`"},
                    PatCase{"ref", "error: unexpected end of input, expected identifier @ `<end>`"},
                    PatCase{"x @", "error: unexpected end of input, expected pattern @ `<end>`"}));

// A count of zero or less gives an empty string.
std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Each of the six nested inputs recurses through a different pattern form, so a form that skipped
// the depth limit would show up here. Alternatives sit side by side under one node, so their
// number must not count as depth.
TEST(PatDeep, DeepNestingFailsAndLongAlternativesParse) {
  constexpr int kDeep = 100000;
  for (const std::string& deep :
       {repeat("(", kDeep) + "x" + repeat(")", kDeep), repeat("&", kDeep) + "x",
        repeat("[", kDeep) + "x" + repeat("]", kDeep), repeat("x @ ", kDeep) + "x",
        repeat("box ", kDeep) + "x", repeat("S(", kDeep) + "x" + repeat(")", kDeep)}) {
    Parsed parsed = parse_text(deep, Entry::Pattern);
    // Only the message's key phrase is matched. The failure output is cut to ten characters,
    // enough to tell the form, because each input is longer than 100,000.
    EXPECT_NE(parsed.error().find("nesting is too deep"), std::string::npos)
        << deep.substr(0, 10) << ": " << parsed.error();
  }
  // This makes 100,001 alternatives: the first `a` and 100,000 repeats of ` | a`.
  Parsed alternatives = parse_text("a" + repeat(" | a", kDeep), Entry::Pattern);
  EXPECT_TRUE(alternatives.ok()) << alternatives.error();
}

}  // namespace
}  // namespace zarnik::test
