// The parser on expressions: how operators group (precedence, associativity,
// prefix and postfix forms), the tree of every expression form, where struct
// literals are not allowed, the errors, and deep nesting.
#include <gtest/gtest.h>

#include <string>

#include "support/bracketed.h"
#include "support/tree_dump.h"

namespace zarnik::test {
namespace {

using syntax::Entry;
using syntax::NodeKind;
using syntax::NodeRef;

// One source text and the text a suite compares with. What `expected` holds depends on the fixture
// that takes the case: `bracketed` output in ExprGrouping, `dump_tree` output in ExprTree, the
// whole `Parsed::error()` string in ExprError. The fields are bare pointers, so a case must be
// made from string literals; a pointer into a temporary std::string would dangle by the time the
// test runs.
struct ExprCase {
  const char* source;
  const char* expected;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// ExprCase. Without it a failing case would be shown as the raw bytes of two pointers instead of
// its source text.
void PrintTo(const ExprCase& c, std::ostream* os) { *os << c.source; }

// Joins `n` copies with nothing between them; zero or a negative `n` gives an empty string. A
// separator has to be part of `s`: `repeat("- ", 3)` gives `- - - `, while `repeat("&", 3)` gives
// `&&&`, whose characters touch.
std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// ---- grouping ---------------------------------------------------------------
// `bracketed` puts parentheses around every operator, postfix, jump and
// closure node, so each case shows how the parser grouped its operands.

class ExprGrouping : public testing::TestWithParam<ExprCase> {};

// Reads the source as exactly one expression, then checks it twice: the bracketed text for how
// operands were grouped, and the tree shape against the token buffer. Both have to hold, since a
// right grouping says nothing about the token ranges of the nodes.
TEST_P(ExprGrouping, GroupsOperandsAsRustDoes) {
  Parsed parsed = parse_text(GetParam().source, Entry::Expr);
  // Must be an ASSERT: it leaves the test on a failed parse, and the lines below read
  // `parsed.tree`, which needs a tree to be there.
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  // The comparison is exact, spaces included, and the spaces carry meaning. `a - -b` prints `(a -
  // (- b))`, but `a--b` prints `(a -(- b))`: the first minus is joined to the next character, so
  // no space follows it.
  EXPECT_EQ(bracketed(parsed.tree->root()), GetParam().expected);
  // The shape check answers with text, and an empty string means it found nothing to report.
  // Comparing with `""` rather than testing a bool puts its message into the failure output. The
  // range runs from 0 to the token count, so the root is measured against the whole input.
  EXPECT_EQ(check_tree_shape(parsed.tree.value(), 0, parsed.lexed->tokens.size()), "");
}

// Covers the binding strengths and the direction of grouping. In `a + b * c - d` the product is
// closed first, then `+` and `-` are equally strong and group from the left: `((a + (b * c)) -
// d)`. Unlike in C, the bitwise operators bind tighter than comparisons, so `a | b == c & d`
// compares `a | b` with `c & d`. A range is stronger than assignment, hence `(a = (b .. c))`.
INSTANTIATE_TEST_SUITE_P(
    BinaryOperators, ExprGrouping,
    testing::Values(
        ExprCase{"a + b * c - d", "((a + (b * c)) - d)"},
        ExprCase{"a * b % c / d", "(((a * b) % c) / d)"}, ExprCase{"a << b + c", "(a << (b + c))"},
        ExprCase{"a & b ^ c | d", "(((a & b) ^ c) | d)"},
        ExprCase{"a | b == c & d", "((a | b) == (c & d))"},
        ExprCase{"a || b && c || d", "((a || (b && c)) || d)"},
        ExprCase{"a == b && c != d", "((a == b) && (c != d))"},
        ExprCase{"a <= b || c >= d", "((a <= b) || (c >= d))"},
        // Assignment is right-associative and weakest.
        ExprCase{"a = b = c", "(a = (b = c))"}, ExprCase{"a += b -= c", "(a += (b -= c))"},
        ExprCase{"a <<= b >>= c", "(a <<= (b >>= c))"}, ExprCase{"a |= b || c", "(a |= (b || c))"},
        ExprCase{"a = b..c", "(a = (b .. c))"},
        // One-character tokens: the spacing decides the operator.
        ExprCase{"a && b", "(a && b)"}, ExprCase{"a & &b", "(a & (& b))"},
        ExprCase{"a - -b", "(a - (- b))"}, ExprCase{"a--b", "(a -(- b))"},
        ExprCase{"x<-y", "(x <(- y))"}, ExprCase{"a|=b", "(a |= b)"},
        ExprCase{"a>>=b", "(a >>= b)"}));

// Postfix forms bind first, then prefix operators, then `as`, then the binary operators. So
// `-1.0f64.abs()` negates the result of `abs`, `-x as u8` casts the negated value, and `a * b as
// u8` casts only `b`. In `x.0.1.2` the lexer yields one float `0.1` and then a separate `2`, which
// gives two field accesses rather than three.
INSTANTIATE_TEST_SUITE_P(
    PrefixPostfixAndCasts, ExprGrouping,
    testing::Values(
        ExprCase{"-x as u8", "((- x) as u8)"}, ExprCase{"!a.b()", "(! (a . b ()))"},
        ExprCase{"-1.0f64.abs()", "(- (1.0f64 . abs ()))"}, ExprCase{"*a[0]", "(* (a [0]))"},
        ExprCase{"&&x", "(&(& x))"}, ExprCase{"&mut *x", "(& mut (* x))"},
        ExprCase{"&raw const x", "(& raw const x)"},
        ExprCase{"&raw mut x.f", "(& raw mut (x . f))"},
        // `raw` is a keyword only before `const` or `mut`.
        ExprCase{"&raw", "(& raw)"}, ExprCase{"&raw.f", "(& (raw . f))"},
        ExprCase{"x as u8 as u16", "((x as u8) as u16)"},
        ExprCase{"x as *const T as usize", "((x as * const T) as usize)"},
        ExprCase{"a * b as u8", "(a * (b as u8))"},
        // `<=` after a cast type compares; it opens no generics.
        ExprCase{"c as u8 <= 0x5A", "((c as u8) <= 0x5A)"},
        ExprCase{"a as u8 > b", "((a as u8) > b)"}, ExprCase{"x?.y?", "(((x ?). y) ?)"},
        ExprCase{"x.await?", "((x . await) ?)"}, ExprCase{"f(a)(b)[c]", "(((f (a)) (b)) [c])"},
        ExprCase{"x.f::<T>(1).g", "((x . f ::< T > (1)) . g)"}, ExprCase{"x.0.1", "(x . 0.1)"},
        ExprCase{"x.0.1.2", "((x . 0.1) . 2)"}, ExprCase{"1.0.max(2.0)", "(1.0 . max (2.0))"},
        ExprCase{"1.max(2)", "(1 . max (2))"}, ExprCase{"self.0.len()", "((self . 0) . len ())"},
        ExprCase{"r#type.r#match", "(r#type . r#match)"}));

// Either end of a range may be absent, and a range is weaker than `||`, so `a || b..c` starts at
// `a || b`. The last case shows two pairs of parentheses around `0 .. 10`: one is written in the
// source, the other is added by `bracketed` for the range node.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ExprGrouping,
    testing::Values(ExprCase{"a..b", "(a .. b)"}, ExprCase{"a..", "(a ..)"},
                    ExprCase{"..b", "(.. b)"}, ExprCase{"..", "(..)"}, ExprCase{"..=b", "(..= b)"},
                    ExprCase{"a..=b", "(a ..= b)"},
                    ExprCase{"a + 1..b * 2", "((a + 1) .. (b * 2))"},
                    ExprCase{"a || b..c", "((a || b) .. c)"},
                    // A range without a start takes what binds tighter.
                    ExprCase{"..a == b", "(.. (a == b))"}, ExprCase{"x[..]", "(x [(..)])"},
                    ExprCase{"x[1..]", "(x [(1 ..)])"},
                    ExprCase{"(0..10).step_by(2)", "(((0 .. 10)) . step_by (2))"}));

// A closure body or jump operand reaches as far right as it can, even when the closure is itself
// an operand: `a + || b + c` adds `a` to a closure over `b + c`. `return` and `yield` also stand
// alone, without an operand. Patterns in the parameter list are bracketed as well, which is why
// `&(a, b)` prints as `(& (a , b))`.
INSTANTIATE_TEST_SUITE_P(
    ClosuresAndJumps, ExprGrouping,
    testing::Values(
        ExprCase{"|x| x + 1", "(| x | (x + 1))"}, ExprCase{"|x| a = x", "(| x | (a = x))"},
        ExprCase{"a = |x| x", "(a = (| x | x))"}, ExprCase{"a + || b + c", "(a + (|| (b + c)))"},
        ExprCase{"move |a| move |b| a + b", "(move | a | (move | b | (a + b)))"},
        ExprCase{"|&(a, b)| a", "(|(& (a , b)) | a)"}, ExprCase{"|| -> u8 { 1 }", "(|| -> u8 {1})"},
        ExprCase{"async move || x", "(async move || x)"},
        ExprCase{"static || yield 1", "(static || (yield 1))"},
        ExprCase{"for<'a> |x: &'a u8| x", "(for < 'a > | x : & 'a u8 | x)"},
        ExprCase{"return a + b", "(return (a + b))"}, ExprCase{"return", "(return)"},
        ExprCase{"break 'a v", "(break 'a v)"},
        // A label after `break` followed by `:` labels the value.
        ExprCase{"break 'a: loop {}", "(break 'a : loop {})"},
        ExprCase{"become f(x)", "(become (f (x)))"}, ExprCase{"yield", "(yield)"}));

// The value after `let PATTERN =` stops before `&&`, so the chain continues with the next
// condition, but it takes operators that bind tighter. In `if let A | B = x | y {}` the first `|`
// separates pattern alternatives and the second is a bitwise or inside the value.
INSTANTIATE_TEST_SUITE_P(
    LetChains, ExprGrouping,
    testing::Values(ExprCase{"if let Some(x) = y && x > 0 && let Some(z) = w {}",
                             "if (((let Some (x) = y) && (x > 0)) && (let Some (z) = w)) {}"},
                    ExprCase{"if let A | B = x | y {}", "if (let (A | B) = (x | y)) {}"},
                    ExprCase{"while let Some(x) = it.next() {}",
                             "while (let Some (x) = (it . next ())) {}"},
                    ExprCase{"match x { _ if let Some(y) = z && y => 1 }",
                             "match x {_ if ((let Some (y) = z) && y) => 1}"}));

// ---- trees ---------------------------------------------------------------------

#define P1 "(Path (PathSegment (Name)))"
// These macros expand to string literals, which the compiler joins with the quoted pieces beside
// them. The spaces between child nodes therefore have to be written in the quoted pieces:
// `"(TupleExpr " PE " " PE ")"`.
#define PE "(PathExpr " P1 ")"
#define LIT "(LiteralExpr)"
// The same one-segment path in type position. The two wrappers differ only in the node name, so a
// type read where an expression belongs, or the reverse, shows in the dump.
#define TY "(PathType " P1 ")"
// An attribute with delimited arguments, such as `#[cfg(x)]`. One without arguments, such as
// `#[a]`, has no DelimArgs child, so the cases that use that form spell it out.
#define ATTR "(Attr " P1 " (DelimArgs))"

// Takes the same parameter type as ExprGrouping but has to be a class of its own: gtest runs a
// TEST_P on the cases instantiated for its fixture, and the expected texts of the two suites are
// in different notations.
class ExprTree : public testing::TestWithParam<ExprCase> {};

// The dump lists node kinds and their nesting but no token text. `1` and `true` both give
// `(LiteralExpr)`, and a sum would look like a product, so which operator was read is left to the
// grouping suite.
TEST_P(ExprTree, ParsesToTheExpectedTree) {
  Parsed parsed = parse_text(GetParam().source, Entry::Expr);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(dump_tree(parsed.tree.value()), GetParam().expected);
  // Keywords, punctuation and operators leave no trace in the dump, so the token ranges need this
  // separate check over the whole input.
  EXPECT_EQ(check_tree_shape(parsed.tree.value(), 0, parsed.lexed->tokens.size()), "");
}

// The comma decides between `(a)`, a ParenExpr, and `(a,)`, a TupleExpr of one element. `[x; N]`
// and `[a, b,]` dump alike, as the separator is only a token. An outer attribute becomes the first
// child of the expression it stands before, not a node around it. In `<T as Tr>::f` the type and
// the trait path go into QualifiedSelf and the rest follows as a Path.
INSTANTIATE_TEST_SUITE_P(
    Primaries, ExprTree,
    testing::Values(
        ExprCase{"1", LIT}, ExprCase{"true", LIT}, ExprCase{"b\"s\"", LIT},
        ExprCase{"_", "(UnderscoreExpr)"},
        ExprCase{"a::b", "(PathExpr (Path (PathSegment (Name)) (PathSegment (Name))))"},
        ExprCase{"Vec::<u8>::new", "(PathExpr (Path (PathSegment (Name) (GenericArgs (TypeArg " TY
                                   "))) (PathSegment (Name))))"},
        ExprCase{"<T as Tr>::f", "(PathExpr (QualifiedSelf " TY " " P1 ") " P1 ")"},
        ExprCase{"<T>::C", "(PathExpr (QualifiedSelf " TY ") " P1 ")"},
        ExprCase{"()", "(TupleExpr)"}, ExprCase{"(a)", "(ParenExpr " PE ")"},
        ExprCase{"(a,)", "(TupleExpr " PE ")"}, ExprCase{"(a, b)", "(TupleExpr " PE " " PE ")"},
        ExprCase{"[]", "(ArrayExpr)"}, ExprCase{"[a, b,]", "(ArrayExpr " PE " " PE ")"},
        ExprCase{"[x; N]", "(ArrayExpr " PE " " PE ")"},
        ExprCase{"#[cfg(x)] a", "(PathExpr " ATTR " " P1 ")"},
        ExprCase{"[#[cfg(x)] 1, 2]", "(ArrayExpr (LiteralExpr " ATTR ") " LIT ")"},
        ExprCase{"m!(a)", "(MacroExpr (MacroCall " P1 " (DelimArgs)))"},
        ExprCase{"a::m![b]",
                 "(MacroExpr (MacroCall (Path (PathSegment (Name)) (PathSegment (Name))) "
                 "(DelimArgs)))"},
        // 2015-edition code still calls `try!`.
        ExprCase{"try!(x)", "(MacroExpr (MacroCall " P1 " (DelimArgs)))"}));

// A shorthand field such as `a` holds just its Name, while `b: 1` holds the Name and the value. A
// numeric field name is no Name node, so `0: x` shows only the value. The base expression after
// `..` is a direct child of the StructExpr, and a `..` without a base adds no child.
INSTANTIATE_TEST_SUITE_P(
    StructLiterals, ExprTree,
    testing::Values(
        ExprCase{"S { a, b: 1, ..base }",
                 "(StructExpr " P1 " (StructExprField (Name)) (StructExprField (Name) " LIT ") " PE
                 ")"},
        ExprCase{"S { 0: x, 1: y }",
                 "(StructExpr " P1 " (StructExprField " PE ") (StructExprField " PE "))"},
        ExprCase{"S { #[cfg(x)] a, .. }", "(StructExpr " P1 " (StructExprField " ATTR " (Name)))"},
        ExprCase{"a::B::<T> {}",
                 "(StructExpr (Path (PathSegment (Name)) (PathSegment (Name) (GenericArgs "
                 "(TypeArg " TY ")))))"},
        ExprCase{"<T as Tr>::Assoc { x }",
                 "(StructExpr (QualifiedSelf " TY " " P1 ") " P1 " (StructExprField (Name)))"},
        ExprCase{"Self { a }", "(StructExpr " P1 " (StructExprField (Name)))"}));

// Parts that are plain tokens do not appear: `x.0` shows only the receiver, and the `mut` of `&mut
// x` is absent. A trailing comma in an argument list adds no node. The left side of a
// destructuring assignment is read as an expression, so `_` in `(a, _) = t` is an UnderscoreExpr
// and not a pattern.
INSTANTIATE_TEST_SUITE_P(
    Postfix, ExprTree,
    testing::Values(
        ExprCase{"x.f", "(FieldExpr " PE " (Name))"}, ExprCase{"x.0", "(FieldExpr " PE ")"},
        ExprCase{"x.await", "(AwaitExpr " PE ")"}, ExprCase{"x?", "(TryExpr " PE ")"},
        ExprCase{"x.f::<T>(a)",
                 "(MethodCallExpr " PE " (Name) (GenericArgs (TypeArg " TY ")) (ArgList " PE "))"},
        ExprCase{"f(a, b,)", "(CallExpr " PE " (ArgList " PE " " PE "))"},
        ExprCase{"x[i]", "(IndexExpr " PE " " PE ")"}, ExprCase{"&mut x", "(RefExpr " PE ")"},
        ExprCase{"-x", "(PrefixExpr " PE ")"}, ExprCase{"x as u8", "(CastExpr " PE " " TY ")"},
        ExprCase{"a + b", "(BinaryExpr " PE " " PE ")"},
        ExprCase{"(a, _) = t", "(BinaryExpr (TupleExpr " PE " (UnderscoreExpr)) " PE ")"},
        ExprCase{"a..=b", "(RangeExpr " PE " " PE ")"}));

// `unsafe`, `async move`, `const` and `try` before a block give the same BlockExpr dump as no
// keyword at all. An `else if` is an IfExpr nested as the last child of the one before. In the
// `match` case `#![a]` belongs to the MatchExpr and `#[b]` to the first arm; the arm that ends in
// `{}` needs no comma before `_`.
INSTANTIATE_TEST_SUITE_P(
    BlocksAndControlFlow, ExprTree,
    testing::Values(
        ExprCase{"{ #![allow(x)] 1 }", "(BlockExpr " ATTR " (ExprStmt " LIT "))"},
        ExprCase{"'a: { 1 }", "(BlockExpr (Label (Lifetime)) (ExprStmt " LIT "))"},
        ExprCase{"unsafe { 1 }", "(BlockExpr (ExprStmt " LIT "))"},
        ExprCase{"async move {}", "(BlockExpr)"}, ExprCase{"const {}", "(BlockExpr)"},
        ExprCase{"try {}", "(BlockExpr)"},
        ExprCase{"if a {} else if b {} else {}",
                 "(IfExpr " PE " (BlockExpr) (IfExpr " PE " (BlockExpr) (BlockExpr)))"},
        ExprCase{"match x { #![a] #[b] A => 1, B | C if d => {} _ => 2 }",
                 "(MatchExpr " PE " (Attr " P1 ") (MatchArm (Attr " P1 ") (IdentPat (Name)) " LIT
                 ") (MatchArm (OrPat (IdentPat (Name)) (IdentPat (Name))) (MatchGuard " PE
                 ") (BlockExpr)) (MatchArm (WildcardPat) " LIT "))"},
        ExprCase{"'a: loop {}", "(LoopExpr (Label (Lifetime)) (BlockExpr))"},
        ExprCase{"while x {}", "(WhileExpr " PE " (BlockExpr))"},
        ExprCase{"'a: for x in y {}",
                 "(ForExpr (Label (Lifetime)) (IdentPat (Name)) " PE " (BlockExpr))"},
        ExprCase{"if let Some(x) = y {}",
                 "(IfExpr (LetExpr (TupleStructPat " P1 " (IdentPat (Name))) " PE ") (BlockExpr))"},
        ExprCase{"break 'a x", "(BreakExpr (Lifetime) " PE ")"},
        ExprCase{"continue 'a", "(ContinueExpr (Lifetime))"},
        ExprCase{"yield x", "(YieldExpr " PE ")"},
        ExprCase{"become f()", "(BecomeExpr (CallExpr " PE " (ArgList)))"}));

// `||` still yields a ParamList, with no children, so the list can be relied on to be there in
// these trees. A `for<'a>` binder comes before it and a return type after it; the body is the last
// child.
INSTANTIATE_TEST_SUITE_P(
    Closures, ExprTree,
    testing::Values(
        ExprCase{"|x, (a, b): (u8, u8)| x",
                 "(ClosureExpr (ParamList (Param (IdentPat (Name))) (Param (TuplePat (IdentPat "
                 "(Name)) (IdentPat (Name))) (TupleType " TY " " TY "))) " PE ")"},
        ExprCase{"move || -> u8 { 1 }",
                 "(ClosureExpr (ParamList) (RetType " TY ") (BlockExpr (ExprStmt " LIT ")))"},
        ExprCase{"for<'a> async move |x: &'a u8| x",
                 "(ClosureExpr (ForBinder (GenericParams (LifetimeParam (Lifetime)))) (ParamList "
                 "(Param (IdentPat (Name)) (RefType (Lifetime) " TY "))) " PE ")"},
        // Closure parameters take no top-level or-patterns: `|` ends them.
        ExprCase{"|a| a | b", "(ClosureExpr (ParamList (Param (IdentPat (Name)))) (BinaryExpr " PE
                              " " PE "))"}));

// `x.0.1` arrives as `x` `.` and the one float literal `0.1`: one FieldExpr
// over both indices, flagged, printing exactly its tokens.
TEST(ExprTupleIndex, NestedIndexIsOneFlaggedFieldExpr) {
  // ExprTree cannot express this case: the dump shows neither the flag nor how many tokens the
  // node covers.
  Parsed nested = parse_text("x.0.1", Entry::Expr);
  ASSERT_TRUE(nested.ok()) << nested.error();
  NodeRef root = nested.tree->root();
  ASSERT_TRUE(root.is(NodeKind::FieldExpr));
  EXPECT_TRUE(root.has_flag(syntax::kFlagNestedTupleIndex));
  // The three tokens are `x`, `.` and `0.1`. `begin` and `end` are token positions with `end`
  // exclusive, so their difference is the token count.
  EXPECT_EQ(root.end() - root.begin(), 3u);

  // The counter-case: an ordinary tuple index must leave the flag clear, or the flag would tell a
  // reader of the tree nothing.
  Parsed single = parse_text("x.0", Entry::Expr);
  ASSERT_TRUE(single.ok()) << single.error();
  EXPECT_FALSE(single.tree->root().has_flag(syntax::kFlagNestedTupleIndex));
}

// An `$e:expr` fragment from a declarative macro arrives as an invisible
// group; it parses as a parenthesised expression.
TEST(ExprInvisibleGroup, ParsesAsParenExpr) {
  // The tokens are pushed by hand and go straight to the parser: an invisible group of `a + b`,
  // then `* c`. Written flat, `a + b * c` would multiply first; the group has to keep the sum
  // together as the left operand, as the macro that passed the fragment meant it.
  TokenBuffer b;
  b.push_open(Delimiter::None, 1, 1);
  b.push_leaf(TokenKind::Ident, "a", 2);
  b.push_leaf(TokenKind::Punct, "+", 3);
  b.push_leaf(TokenKind::Ident, "b", 4);
  b.push_close(5);
  b.push_leaf(TokenKind::Punct, "*", 6);
  b.push_leaf(TokenKind::Ident, "c", 7);
  Result<syntax::Tree> tree = syntax::parse(b, 0, b.size(), Entry::Expr);
  ASSERT_TRUE(tree.ok()) << tree.error().message;
  // BinaryExpr on the outside is the product. Its left operand is the ParenExpr for the group, its
  // right operand is `c`.
  EXPECT_EQ(dump_tree(tree.value()), "(BinaryExpr (ParenExpr (BinaryExpr " PE " " PE ")) " PE ")");
}

// ---- struct literals and conditions -----------------------------------------

INSTANTIATE_TEST_SUITE_P(
    StructRestriction, ExprGrouping,
    testing::Values(
        // In a condition `S {` opens the body...
        ExprCase{"if x == S {}", "if (x == S) {}"}, ExprCase{"while x {}", "while x {}"},
        ExprCase{"match s {}", "match s {}"}, ExprCase{"for x in 0.. {}", "for x in (0 ..) {}"},
        ExprCase{"if break {}", "if (break) {}"},
        // ...unless brackets, parentheses or a block reset the rule.
        ExprCase{"if x == (S {}) {}", "if (x == (S {})) {}"},
        ExprCase{"if f(S {}) {}", "if (f (S {})) {}"},
        ExprCase{"if [S {}] == a {}", "if ([S {}] == a) {}"},
        ExprCase{"if { S {} } == a {}", "if ({S {}} == a) {}"},
        ExprCase{"for x in v.iter().map(|x| { x }) {}",
                 "for x in ((v . iter ()) . map ((| x | {x}))) {}"},
        // Elsewhere a path before `{` is a struct literal.
        ExprCase{"S { a } == y", "(S {a} == y)"},
        ExprCase{"match x { S { a } => S { a } }", "match x {S {a} => S {a}}"}));

// ---- errors --------------------------------------------------------------------

class ExprError : public testing::TestWithParam<ExprCase> {};

// Compares the whole error text, so the message, the token it points at and the number of reports
// are all fixed. Rewording a parser message means changing the matching cases here.
TEST_P(ExprError, ReportsOneErrorAtTheOffendingToken) {
  Parsed parsed = parse_text(GetParam().source, Entry::Expr);
  EXPECT_EQ(parsed.error(), GetParam().expected);
}

// The text after `@` is the token where parsing stopped, or `<end>` when the input ran out. Inside
// a delimited group the end of the group counts as the end of input and its closing delimiter is
// named: `S { a: }` reports the `}`. For `a == b == c` the position is the first character of the
// second operator, hence `=`.
INSTANTIATE_TEST_SUITE_P(
    Errors, ExprError,
    testing::Values(
        ExprCase{"", "error: unexpected end of input, expected expression @ `<end>`"},
        ExprCase{"a +", "error: unexpected end of input, expected expression @ `<end>`"},
        ExprCase{"a + ;", "error: expected expression @ `;`"},
        ExprCase{"a b", "error: unexpected token @ `b`"},
        ExprCase{"a == b == c", "error: comparison operators cannot be chained @ `=`"},
        ExprCase{"a < b > c", "error: comparison operators cannot be chained @ `>`"},
        ExprCase{"a..b..c", "error: unexpected token @ `.`"},
        ExprCase{"..=", "error: unexpected end of input, expected expression @ `<end>`"},
        ExprCase{"|| -> T 1", "error: expected `{` @ `1`"},
        ExprCase{"x.foo::<T>", "error: unexpected end of input, expected `(` @ `<end>`"},
        ExprCase{"x.", "error: unexpected end of input, expected identifier @ `<end>`"},
        ExprCase{"x.\"s\"", "error: expected identifier @ `\"s\"`"},
        ExprCase{"f(a b)", "error: expected `,` @ `b`"},
        ExprCase{"S { a: }", "error: unexpected end of input, expected expression @ `}`"},
        ExprCase{"S { a b }", "error: expected `,` @ `b`"},
        ExprCase{"[a; b; c]", "error: unexpected token @ `;`"},
        ExprCase{"if x", "error: unexpected end of input, expected `{` @ `<end>`"},
        ExprCase{"if x {} else y", "error: expected `{` @ `y`"},
        ExprCase{"match x { A => 1 B => 2 }", "error: expected `,` @ `B`"},
        ExprCase{"match x { A 1 }", "error: expected `=>` @ `1`"},
        ExprCase{"for x y {}", "error: expected `in` @ `y`"},
        ExprCase{"'a: x", "error: expected `while`, `for`, `loop` or `{` after a label @ `x`"},
        ExprCase{"let = x", "error: expected pattern @ `=`"},
        ExprCase{"unsafe x", "error: expected expression @ `unsafe`"},
        ExprCase{"#[a]", "error: unexpected end of input, expected expression @ `<end>`"},
        // rustc rejects this too: `<` after a cast type opens generic arguments.
        ExprCase{"a as usize < b",
                 "error: unexpected end of input, expected `,` or `>` @ `<end>`"}));

// ---- deep input -----------------------------------------------------------------
// Nesting is bounded: deep input is an error, never a stack overflow. Long
// chains of operators at one level are read in a loop and succeed.

struct DeepCase {
  // A label that stands for the case in test output.
  const char* name;
  // Owned, unlike the pointers in ExprCase, because the sources are put together at run time by
  // `repeat`.
  std::string source;
  // True for long chains that must parse, false for nesting that must be refused with the depth
  // error.
  bool parses;
};

// Prints the label, not the source: the `parens` source alone is 200001 characters long.
void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.name; }

class ExprDeep : public testing::TestWithParam<DeepCase> {};

// Reaching the end of the test is part of the check, as unbounded recursion would crash the whole
// test program rather than fail one case.
TEST_P(ExprDeep, EndsInAResultOrANestingError) {
  Parsed parsed = parse_text(GetParam().source, Entry::Expr);
  if (GetParam().parses) {
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    // A chain read in a loop can still give a deep tree: the sum of 100001 operands groups from
    // the left into 100000 nested BinaryExpr nodes. The shape check therefore has to cope with
    // that depth too.
    EXPECT_EQ(check_tree_shape(parsed.tree.value(), 0, parsed.lexed->tokens.size()), "");
  } else {
    // Searches for the message instead of comparing the full text, because the token named in the
    // error depends on where the limit lies.
    EXPECT_NE(parsed.error().find("error: nesting is too deep"), std::string::npos)
        << parsed.error();
  }
}

// Repetitions in each case. It has to stay above the parser's depth limit, or the cases marked
// false would parse and fail the test.
constexpr int kDeep = 100000;

// The refused cases each start a new level before the previous one is complete: a bracket, a
// prefix operator, a closure body, or the right side of an assignment, which holds the next
// assignment. The accepted ones extend an operand that is already complete, as in `a + a + a`, or
// continue an `if` with another `else if`, so their length is not nesting.
INSTANTIATE_TEST_SUITE_P(
    Nesting, ExprDeep,
    testing::Values(
        DeepCase{"parens", repeat("(", kDeep) + "x" + repeat(")", kDeep), false},
        DeepCase{"blocks", repeat("{", kDeep) + "x" + repeat("}", kDeep), false},
        DeepCase{"brackets", repeat("[", kDeep) + "x" + repeat("]", kDeep), false},
        DeepCase{"not", repeat("!", kDeep) + "x", false},
        DeepCase{"refs", repeat("&", kDeep) + "x", false},
        DeepCase{"negations", repeat("- ", kDeep) + "x", false},
        DeepCase{"closures", repeat("|x| ", kDeep) + "x", false},
        DeepCase{"returns", repeat("return ", kDeep) + "x", false},
        DeepCase{"assignments", "a" + repeat(" = a", kDeep), false},
        DeepCase{"struct literals", repeat("S { a: ", kDeep) + "1" + repeat("}", kDeep), false},
        DeepCase{"sums", "a" + repeat(" + a", kDeep), true},
        DeepCase{"mixed", "a" + repeat(" + a * a", kDeep), true},
        DeepCase{"method chain", "a" + repeat(".b()", kDeep), true},
        DeepCase{"casts", "x" + repeat(" as T", kDeep), true},
        DeepCase{"tries", "x" + repeat("?", kDeep), true},
        DeepCase{"else if", "if a {}" + repeat(" else if a {}", kDeep) + " else {}", true}));

// The depth limit is far above what real code nests.
TEST(ExprDeep, ModerateNestingParses) {
  // The parentheses and the blocks are the two operands of one `+`, so the nesting is about 100
  // levels on either side and does not add up to 200.
  Parsed parsed = parse_text(
      repeat("(", 100) + "x" + repeat(")", 100) + " + " + repeat("{", 100) + "x" + repeat("}", 100),
      Entry::Expr);
  EXPECT_TRUE(parsed.ok()) << parsed.error();
}

}  // namespace
}  // namespace zarnik::test
