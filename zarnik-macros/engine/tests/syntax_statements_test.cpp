// The parser on statements: `let` (with types, initialisers and `else`),
// items in blocks, macro statements, attributes before statements, the rule
// that a block-like expression ends its statement, and the errors.
#include <gtest/gtest.h>

#include <string>

#include "support/tree_dump.h"

namespace zarnik::test {
namespace {

using syntax::Entry;
using syntax::NodeRef;

// Pairs statement source with the text expected from it, and two parameterized fixtures parse such
// pairs with Entry::Stmts. StmtTree compares the node dump and the tree's shape, while StmtError
// compares the full error text. Neighbouring children of the dumped root show where the parser
// ended one statement and began the next, which is what many cases are about. Two plain tests add
// what the pairs cannot show: the block-like flag, which is read from the nodes, and behaviour on
// very long or deeply nested input.
struct StmtCase {
  const char* source;
  const char* expected;
};

// Failure output names a case by its source; this must stay in the namespace of StmtCase for
// GoogleTest to find it.
void PrintTo(const StmtCase& c, std::ostream* os) { *os << c.source; }

// The fragments build on each other through literal joining: PE, TY, ATTR and MAC all contain P1,
// so a change to how a one-segment path dumps is made here once.
#define P1 "(Path (PathSegment (Name)))"
#define PE "(PathExpr " P1 ")"
#define LIT "(LiteralExpr)"
#define TY "(PathType " P1 ")"
// This stands for an attribute with arguments, such as `#[cfg(x)]`. A bare `#[a]` has no DelimArgs
// node, so its case spells the text out.
#define ATTR "(Attr " P1 " (DelimArgs))"
#define MAC "(MacroExpr (MacroCall " P1 " (DelimArgs)))"
// The root of a statement list dumps as TokenTrees. The argument must be string literals, joined
// by adjacency; a comma outside the quotes would split it into two macro arguments.
#define STMTS(x) "(TokenTrees " x ")"

class StmtTree : public testing::TestWithParam<StmtCase> {};

// The fatal ok() check guards the uses of the tree's value below it. The shape check then runs
// over the full token range, which matters because the dump drops keywords and punctuation such as
// `let` and `;`.
TEST_P(StmtTree, ParsesToTheExpectedTree) {
  Parsed parsed = parse_text(GetParam().source, Entry::Stmts);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(dump_tree(parsed.tree.value()), GetParam().expected);
  EXPECT_EQ(check_tree_shape(parsed.tree.value(), 0, parsed.lexed->tokens.size()), "");
}

// Children of LetStmt keep source order: attribute, pattern, type, initialiser, `else` block. An
// absent part leaves no placeholder, so `let x;` has one child. In `let x = if a { b } else { c
// };` the `else` belongs to the IfExpr, whereas after the plain path `y` it becomes a block of the
// LetStmt itself.
INSTANTIATE_TEST_SUITE_P(
    Let, StmtTree,
    testing::Values(
        StmtCase{"let x;", STMTS("(LetStmt (IdentPat (Name)))")},
        StmtCase{"let (a, b): (u8, u8) = t;",
                 STMTS("(LetStmt (TuplePat (IdentPat (Name)) (IdentPat (Name))) (TupleType " TY
                       " " TY ") " PE ")")},
        StmtCase{"let Some(x) = y else { return; };",
                 STMTS("(LetStmt (TupleStructPat " P1 " (IdentPat (Name))) " PE
                       " (BlockExpr (ExprStmt (ReturnExpr))))")},
        StmtCase{"let x = if a { b } else { c };",
                 STMTS("(LetStmt (IdentPat (Name)) (IfExpr " PE " (BlockExpr (ExprStmt " PE
                       ")) (BlockExpr (ExprStmt " PE "))))")},
        StmtCase{"#[a] let x = 1;", STMTS("(LetStmt (Attr " P1 ") (IdentPat (Name)) " LIT ")")},
        // In an initialiser a block goes on into the operators after it.
        StmtCase{"let y = { 1 } - 1;",
                 STMTS("(LetStmt (IdentPat (Name)) (BinaryExpr (BlockExpr (ExprStmt " LIT ")) " LIT
                       "))")}));

// An attribute is stored inside the node it precedes, so `#[cfg(x)] a;` puts it in the PathExpr
// and not in the ExprStmt. The paired cases set an expression beside an item that opens with the
// same word: `const {}` is a BlockExpr but `const X: u8 = 1;` an item, so the first word alone
// cannot decide.
INSTANTIATE_TEST_SUITE_P(
    ItemsAndMacros, StmtTree,
    testing::Values(
        StmtCase{";", STMTS("(EmptyStmt)")},
        StmtCase{"fn inner() {}", STMTS("(ItemStmt (Fn (Name) (ParamList) (BlockExpr)))")},
        StmtCase{"struct S;", STMTS("(ItemStmt (Struct (Name)))")},
        StmtCase{"impl X {}", STMTS("(ItemStmt (Impl " TY " (AssocItemList)))")},
        StmtCase{"use a::b;",
                 STMTS("(ItemStmt (Use (UseTree (Path (PathSegment (Name)) (PathSegment "
                       "(Name))))))")},
        StmtCase{"macro_rules! m {}", STMTS("(ItemStmt (MacroRules (Name) (DelimArgs)))")},
        StmtCase{"#[cfg(x)] fn f() {}",
                 STMTS("(ItemStmt (Fn " ATTR " (Name) (ParamList) (BlockExpr)))")},
        // Macro invocations are expression statements, whatever they expand to.
        StmtCase{"println!(\"{}\", self.x);", STMTS("(ExprStmt " MAC ")")},
        StmtCase{"m! {} m!();", STMTS("(ExprStmt " MAC ") (ExprStmt " MAC ")")},
        StmtCase{"#[cfg(x)] a;", STMTS("(ExprStmt (PathExpr " ATTR " " P1 "))")},
        StmtCase{"#[allow(x)] {}", STMTS("(ExprStmt (BlockExpr " ATTR "))")},
        // Words that begin items may begin expressions too.
        StmtCase{"const X: u8 = 1; const {}",
                 STMTS("(ItemStmt (Const (Name) " TY " " LIT ")) (ExprStmt (BlockExpr))")},
        StmtCase{"union.f(); union U { a: u8 }",
                 STMTS("(ExprStmt (MethodCallExpr " PE " (Name) (ArgList))) (ItemStmt (Union "
                       "(Name) (NamedFields (NamedField (Name) " TY "))))")},
        StmtCase{"static || 1; static Y: u8 = 2;",
                 STMTS("(ExprStmt (ClosureExpr (ParamList) " LIT ")) (ItemStmt (Static (Name) " TY
                       " " LIT "))")},
        StmtCase{"async move {}; async fn f() {}",
                 STMTS("(ExprStmt (BlockExpr)) (ItemStmt (Fn (Name) (ParamList) (BlockExpr)))")},
        StmtCase{"unsafe {} unsafe fn f() {}",
                 STMTS("(ExprStmt (BlockExpr)) (ItemStmt (Fn (Name) (ParamList) (BlockExpr)))")},
        StmtCase{"crate::f(); pub(crate) fn g() {}",
                 STMTS("(ExprStmt (CallExpr (PathExpr (Path (PathSegment (Name)) (PathSegment "
                       "(Name)))) (ArgList))) (ItemStmt (Fn (Visibility) (Name) (ParamList) "
                       "(BlockExpr)))")}));

// A block-like expression at the start of a statement ends it, unless `.`
// or `?` follows; a block-like match arm body ends the arm the same way.
INSTANTIATE_TEST_SUITE_P(
    BlockLike, StmtTree,
    testing::Values(
        StmtCase{"{ 1 } - 1", STMTS("(ExprStmt (BlockExpr (ExprStmt " LIT
                                    "))) (ExprStmt (PrefixExpr " LIT "))")},
        StmtCase{"match x {} .foo()",
                 STMTS("(ExprStmt (MethodCallExpr (MatchExpr " PE ") (Name) (ArgList)))")},
        StmtCase{"m! {}.f();", STMTS("(ExprStmt (MethodCallExpr " MAC " (Name) (ArgList)))")},
        StmtCase{"m! {} - 1", STMTS("(ExprStmt " MAC ") (ExprStmt (PrefixExpr " LIT "))")},
        StmtCase{"m!() - 1", STMTS("(ExprStmt (BinaryExpr " MAC " " LIT "))")},
        StmtCase{"unsafe {} [0]", STMTS("(ExprStmt (BlockExpr)) (ExprStmt (ArrayExpr " LIT "))")},
        StmtCase{"loop {} (a)",
                 STMTS("(ExprStmt (LoopExpr (BlockExpr))) (ExprStmt (ParenExpr " PE "))")},
        StmtCase{"'a: {} x", STMTS("(ExprStmt (BlockExpr (Label (Lifetime)))) (ExprStmt " PE ")")},
        StmtCase{"{ 1 }?;", STMTS("(ExprStmt (TryExpr (BlockExpr (ExprStmt " LIT "))))")},
        // An async block is no block-like expression.
        StmtCase{"async {}.await;", STMTS("(ExprStmt (AwaitExpr (BlockExpr)))")},
        StmtCase{"match x { 1 => {} -1 => {} }",
                 STMTS("(ExprStmt (MatchExpr " PE " (MatchArm (LiteralPat) (BlockExpr)) (MatchArm "
                       "(LiteralPat) (BlockExpr))))")},
        StmtCase{"match x { _ => m! {} _ => if a {} else {} _ => {}.x, }",
                 STMTS("(ExprStmt (MatchExpr " PE " (MatchArm (WildcardPat) " MAC
                       ") (MatchArm (WildcardPat) (IfExpr " PE
                       " (BlockExpr) (BlockExpr))) (MatchArm (WildcardPat) (FieldExpr (BlockExpr) "
                       "(Name)))))")}));

// Which expression statements carry kFlagBlockLike: the block-like ones
// that have no `;`.
std::string stmt_flags(NodeRef root) {
  // Builds one word for each child of the root, in source order, so a single string comparison
  // checks the flags and the number of statements together. A root without children gives an empty
  // string.
  std::string out;
  for (NodeRef s : syntax::children(root)) {
    // The space goes before every word but the first, which works because each appended word is
    // non-empty.
    if (!out.empty()) out += ' ';
    out += s.has_flag(syntax::kFlagBlockLike) ? "block-like" : "-";
  }
  return out;
}

// The flag depends on the statement's ending as well as its expression, so the input mixes both
// kinds with and without `;`.
TEST(StmtFlags, BlockLikeStatementsWithoutSemicolonAreMarked) {
  Parsed parsed = parse_text("{} x; if a {}; while b {} m! {} m!(); x.y(); if c {}", Entry::Stmts);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  // In order: `{}` is marked, `x;` is not, `if a {};` loses the mark to its `;`, `while b {}` and
  // `m! {}` are marked, `m!();` and `x.y();` are not, and the final `if c {}` is. The `;` after
  // `if a {}` joins that statement, for otherwise a ninth entry would appear.
  EXPECT_EQ(stmt_flags(parsed.tree->root()), "block-like - - block-like block-like - - block-like");
}

class StmtError : public testing::TestWithParam<StmtCase> {};

// No ok() check is needed, because every expected text is an error message.
TEST_P(StmtError, ReportsOneErrorAtTheOffendingToken) {
  Parsed parsed = parse_text(GetParam().source, Entry::Stmts);
  EXPECT_EQ(parsed.error(), GetParam().expected);
}

// A `let` needs its `;` even after an `else` block. Inside braces the end of the group counts as
// the end of input, so `{ let x = 1 }` reports `}` and not `<end>`. A lone `;` is a valid
// statement but cannot carry an attribute. `match x {} + 1` fails where `{ 1 } - 1` parses, since
// `-` can begin an expression and `+` cannot.
INSTANTIATE_TEST_SUITE_P(
    Errors, StmtError,
    testing::Values(StmtCase{"x = 1 y = 2", "error: expected `;` @ `y`"},
                    StmtCase{"a b", "error: expected `;` @ `b`"},
                    StmtCase{"let x = 1", "error: unexpected end of input, expected `;` @ `<end>`"},
                    StmtCase{"let x = a else { return; }",
                             "error: unexpected end of input, expected `;` @ `<end>`"},
                    StmtCase{"let = 1;", "error: expected pattern @ `=`"},
                    StmtCase{"#[a]", "error: expected statement after outer attribute @ `<end>`"},
                    StmtCase{"#[a];", "error: expected statement after outer attribute @ `;`"},
                    // The block-like expression ended the statement: `as` starts the next.
                    StmtCase{"if a {} else {} as T", "error: expected expression @ `as`"},
                    StmtCase{"match x {} + 1", "error: expected expression @ `+`"},
                    // An async block is an ordinary expression and needs its `;`.
                    StmtCase{"async {} x", "error: expected `;` @ `x`"},
                    StmtCase{"{ let x = 1 }",
                             "error: unexpected end of input, expected `;` @ `}`"}));

// The pieces are joined without a separator, so callers put any needed space or `;` into the
// piece.
std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Length and depth are tested apart: 100,000 statements side by side must parse, while the same
// number nested must end in an error.
TEST(StmtDeep, ManyStatementsParseAndDeepNestingFails) {
  Parsed many = parse_text(repeat("a;", 100000), Entry::Stmts);
  EXPECT_TRUE(many.ok()) << many.error();
  // The closing braces match the opening ones, so depth is the only thing wrong with the input.
  // Here the nesting runs through function items in blocks.
  Parsed fns = parse_text(repeat("fn f() {", 100000) + repeat("}", 100000), Entry::Stmts);
  EXPECT_NE(fns.error().find("nesting is too deep"), std::string::npos) << fns.error();
  // This nests through initialisers instead, each block holding the next `let`, so the limit must
  // hold on the expression route as well.
  Parsed lets = parse_text(repeat("let x = {", 100000) + repeat("};", 100000), Entry::Stmts);
  EXPECT_NE(lets.error().find("nesting is too deep"), std::string::npos) << lets.error();
}

}  // namespace
}  // namespace zarnik::test
