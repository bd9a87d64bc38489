// Invisible groups (Delimiter::None), in which the compiler hands a
// declarative macro's fragments on to a procedural macro: `$t:ty`, `$v:vis`,
// `$l:lifetime`, `$e:expr`, `$p:path`, `$m:meta`, `$s:stmt`, `$i:item`.
// Fixtures write them with the test lexer's markers: `⟦pub(crate)⟧` is
// None[pub(crate)]. The parser must read each where its fragment may stand
// and keep the tree lossless; the macros must keep the groups and otherwise
// give the output they give without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expand.h"
#include "support/tree_dump.h"
#include "syntax/ast.h"

namespace zarnik::test {
namespace {

using syntax::Entry;

// Turns the markers on for the fixtures and checks invisible groups at four levels: the lexed
// tokens, the tree a parser entry makes of them, the syntax views over that tree and the output of
// the macros. The shape and error tests are tables, in which a row gives an entry, a source and
// the expected text, and one test body runs it through parse_marked. Where a macro should give the
// same tokens with and without groups, a test expands the source twice, the second time with the
// markers erased, and compares the outputs.
LexOptions with_markers() {
  LexOptions o;
  o.invisible_group_markers = true;
  return o;
}

// Keeps the markers on for the table tests and the view tests. With the default options the marker
// characters would join the neighbouring identifiers and no group would arise.
Parsed parse_marked(std::string_view source, Entry entry) {
  return parse_text(source, entry, with_markers());
}

// ---- the test lexer's markers ------------------------------------------------

TEST(InvisibleGroupMarkers, LexAsNoneDelimitedGroups) {
  Lexed lexed = lex("⟦pub(crate)⟧ x⟦⟧", with_markers());
  ASSERT_TRUE(lexed.ok) << lexed.error;
  const TokenBuffer& t = lexed.tokens;
  // The nine tokens are the opening marker, `pub`, `(`, `crate`, `)`, the closing marker, `x` and
  // the two markers of the empty group. The count is asserted because the lines below index up to
  // token 7.
  ASSERT_EQ(t.size(), 9u);
  EXPECT_TRUE(t.is_open(0, Delimiter::None));
  EXPECT_EQ(t[0].partner, 5u);
  EXPECT_TRUE(t.is_ident(1, "pub"));
  EXPECT_TRUE(t.is_open(2, Delimiter::Parenthesis));
  EXPECT_EQ(t[5].kind, TokenKind::Close);
  EXPECT_EQ(t[5].delimiter, Delimiter::None);
  EXPECT_TRUE(t.is_ident(6, "x"));  // the marker ends the identifier
  EXPECT_TRUE(t.is_open(7, Delimiter::None));
  EXPECT_EQ(t[7].partner, 8u);
  // Spans: the group's whole span covers both markers.
  SpanTable spans(static_cast<uint32_t>(lexed.spans.size()));
  // group_span covers the group from marker to marker, whereas a leaf's span covers its own text.
  EXPECT_EQ(span_text(lexed, spans, t[0].group_span), "⟦pub(crate)⟧");
  EXPECT_EQ(span_text(lexed, spans, t[1].span), "pub");
}

TEST(InvisibleGroupMarkers, AreIdentifierCharactersWhenOff) {
  Lexed lexed = lex("⟦pub⟧ x");
  ASSERT_TRUE(lexed.ok) << lexed.error;
  // The markers stick to `pub` and form one identifier with it, so two tokens remain: that one and
  // `x`.
  ASSERT_EQ(lexed.tokens.size(), 2u);
  EXPECT_EQ(lexed.tokens.text_of(0), "⟦pub⟧");
}

TEST(InvisibleGroupMarkers, MustBalance) {
  EXPECT_FALSE(lex("⟦a", with_markers()).ok);
  EXPECT_FALSE(lex("a⟧", with_markers()).ok);
  // Both kinds of delimiter are balanced by count here, but `)` arrives while the invisible group
  // is still open. Rejecting it takes real nesting, not counting.
  EXPECT_FALSE(lex("(⟦a)⟧", with_markers()).ok);
}

// ---- tree shapes -------------------------------------------------------------

struct GroupCase {
  Entry entry;
  const char* source;
  const char* expected;  // dump_tree
};

// gtest finds this overload by the argument's type and uses it to print a parameter, so a failing
// row shows its source text.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.source; }

class InvisibleGroupShape : public testing::TestWithParam<GroupCase> {};

TEST_P(InvisibleGroupShape, ParsesLosslessly) {
  Parsed parsed = parse_marked(GetParam().source, GetParam().entry);
  // Asserted, because the lines below call value() on the result, which needs a tree to be there.
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(dump_tree(parsed.tree.value()), GetParam().expected);
  // The dump shows node kinds but no positions, so a child with a wrong token range could still
  // give the expected text. This second check covers the ranges and returns an empty string when
  // they are in order.
  EXPECT_EQ(check_tree_shape(parsed.tree.value(), 0, parsed.lexed->tokens.size()), "");
}

// These are string literals that the compiler joins when they stand side by side. GTY, for
// example, becomes `(ParenType (PathType (Path (PathSegment (Name)))))`, the dump of a one-segment
// path type in a group. Inside a longer literal the string has to be closed and reopened around
// the macro name.
#define NAME "(Name)"
#define PATH1 "(Path (PathSegment (Name)))"
#define TY "(PathType " PATH1 ")"
#define GTY "(ParenType " TY ")"
#define BOUND "(TypeBound " PATH1 ")"
#define LIT "(LiteralExpr)"

// A group around a type shows up as a ParenType, one for each layer, so `⟦⟦u8⟧⟧` gives two. A
// group around a lifetime or a bound leaves no node: in `&⟦'a⟧ mut ⟦T⟧` the Lifetime stands bare
// while `T` is wrapped, and `⟦Tr⟧ + Send` dumps as two plain bounds.
INSTANTIATE_TEST_SUITE_P(
    Types, InvisibleGroupShape,
    testing::Values(GroupCase{Entry::Type, "⟦u8⟧", GTY},
                    GroupCase{Entry::Type, "⟦⟦u8⟧⟧", "(ParenType " GTY ")"},
                    GroupCase{Entry::Type, "Vec<⟦u8⟧>",
                              "(PathType (Path (PathSegment (Name) (GenericArgs (TypeArg " GTY
                              ")))))"},
                    // `&$t` with `$t` = `dyn A + B` is a reference to the whole group.
                    GroupCase{Entry::Type, "&⟦dyn A + B⟧",
                              "(RefType (ParenType (TraitObjectType (TypeBoundList " BOUND " " BOUND
                              "))))"},
                    GroupCase{Entry::Type, "&⟦'a⟧ mut ⟦T⟧", "(RefType (Lifetime) " GTY ")"},
                    GroupCase{Entry::Type, "[u8; ⟦1 + 2⟧]",
                              "(ArrayType " TY " (ParenExpr (BinaryExpr " LIT " " LIT ")))"},
                    GroupCase{Entry::Type, "(⟦u8⟧, ⟦T⟧)", "(TupleType " GTY " " GTY ")"},
                    // `$p + Send`: a bare trait object whose first bound is the group.
                    GroupCase{Entry::Type, "⟦Tr⟧ + Send",
                              "(TraitObjectType (TypeBoundList " BOUND " " BOUND "))"},
                    GroupCase{Entry::Type, "dyn ⟦Tr⟧ + ⟦'a⟧",
                              "(TraitObjectType (TypeBoundList " BOUND " (TypeBound (Lifetime))))"},
                    GroupCase{Entry::Type, "for<⟦'a⟧> fn(&⟦'a⟧ u8)",
                              "(FnPtrType (ForBinder (GenericParams (LifetimeParam (Lifetime)))) "
                              "(ParamList (Param (RefType (Lifetime) " TY "))))"},
                    GroupCase{Entry::Type, "impl Sized + use<⟦'q⟧>",
                              "(ImplTraitType (TypeBoundList " BOUND " (UseBound (Lifetime))))"},
                    GroupCase{Entry::Type, "impl Iterator<Item = ⟦u8⟧>",
                              "(ImplTraitType (TypeBoundList (TypeBound (Path (PathSegment (Name) "
                              "(GenericArgs (AssocTypeArg (Name) " GTY ")))))))"}));

// Generic arguments: a group's first token tells a const argument (`$e`,
// `$l:literal`, `$b:block`) from a type.
#define ARGS(x) "(PathType (Path (PathSegment (Name) (GenericArgs " x "))))"
// The group is kept in either case, as a ParenType inside a TypeArg or as a ParenExpr inside a
// ConstArg. In `Arr<-⟦3⟧>` the minus stands outside, so the PrefixExpr wraps the ParenExpr. After
// `Item =` a constant gets its ConstArg too, whereas a type there stands directly under the
// AssocTypeArg.
INSTANTIATE_TEST_SUITE_P(
    GenericArgs, InvisibleGroupShape,
    testing::Values(
        GroupCase{Entry::Type, "Ref<⟦'a⟧, ⟦T⟧>",
                  ARGS("(LifetimeArg (Lifetime)) (TypeArg " GTY ")")},
        GroupCase{Entry::Type, "Arr<⟦3⟧>", ARGS("(ConstArg (ParenExpr " LIT "))")},
        GroupCase{Entry::Type, "Arr<-⟦3⟧>", ARGS("(ConstArg (PrefixExpr (ParenExpr " LIT ")))")},
        GroupCase{Entry::Type, "Arr<⟦{ N + 1 }⟧>",
                  ARGS("(ConstArg (ParenExpr (BlockExpr (ExprStmt (BinaryExpr (PathExpr " PATH1
                       ") " LIT ")))))")},
        // `N` alone is a type path, with or without the group.
        GroupCase{Entry::Type, "Arr<⟦N⟧>", ARGS("(TypeArg " GTY ")")},
        GroupCase{Entry::Type, "Iter<Item = ⟦3⟧>",
                  ARGS("(AssocTypeArg (Name) (ConstArg (ParenExpr " LIT ")))")}));

// Both an empty group and `⟦pub⟧` dump as `(Visibility)`, so the table cannot tell them apart.
// VisibilityLooksThroughTheGroup does that through the view.
#define FIELD(vis, ty) "(NamedField " vis " (Name) " ty ")"
// Groups leave a node where they hold a type or an expression, but not around visibilities,
// lifetimes, attribute contents or items. A trait in a bound list is unwrapped, while the trait of
// an impl stays a ParenType under TraitRef. For `⟦struct I;⟧` the root is TokenTrees and not
// Struct: the struct covers tokens 1 to 3, and the root has to cover the two markers as well.
INSTANTIATE_TEST_SUITE_P(
    Items, InvisibleGroupShape,
    testing::Values(
        // What the compiler hands over for
        // `#[attr] $v struct $n<$l> { a: $t, b: [u8; $e], c: &$l $p, d: [u8; $lit] }`.
        GroupCase{Entry::Item,
                  "#[attr] ⟦pub(crate)⟧ struct S<⟦'a⟧> { a: ⟦Vec<u8>⟧, b: [u8; ⟦1 + 2⟧], "
                  "c: &⟦'a⟧ ⟦std::string::String⟧, d: [u8; ⟦3⟧] }",
                  "(Struct (Attr " PATH1 ") (Visibility) (Name) (GenericParams (LifetimeParam "
                  "(Lifetime))) (NamedFields "
                  "(NamedField (Name) (ParenType (PathType (Path (PathSegment (Name) "
                  "(GenericArgs (TypeArg " TY "))))))) "
                  "(NamedField (Name) (ArrayType " TY " (ParenExpr (BinaryExpr " LIT " " LIT ")))) "
                  "(NamedField (Name) (RefType (Lifetime) (ParenType (PathType (Path (PathSegment "
                  "(Name)) (PathSegment (Name)) (PathSegment (Name))))))) "
                  "(NamedField (Name) (ArrayType " TY " (ParenExpr " LIT ")))))"},
        // An empty `$v` is a Visibility without `pub`.
        GroupCase{Entry::Item, "⟦⟧ struct T { ⟦⟧ a: u8, ⟦pub⟧ b: u8 }",
                  "(Struct (Visibility) (Name) (NamedFields " FIELD("(Visibility)", TY) " " FIELD(
                      "(Visibility)", TY) "))"},
        GroupCase{Entry::Item, "⟦⟦pub⟧⟧ struct T(⟦pub(in a::b)⟧ ⟦u8⟧, ⟦u8⟧);",
                  "(Struct (Visibility) (Name) (TupleFields (TupleField (Visibility (Path "
                  "(PathSegment (Name)) (PathSegment (Name)))) " GTY ") (TupleField " GTY ")))"},
        GroupCase{Entry::Item, "enum E { A = ⟦2 + 1⟧, B = ⟦5⟧ }",
                  "(Enum (Name) (VariantList (Variant (Name) (ParenExpr (BinaryExpr " LIT " " LIT
                  "))) (Variant (Name) (ParenExpr " LIT "))))"},
        GroupCase{Entry::Item,
                  "struct K<const N: usize = ⟦5⟧, T: ⟦Clone⟧ + ⟦'a⟧>(T) "
                  "where T: ⟦'a⟧, ⟦Vec<T>⟧: Clone, ⟦'a⟧: ⟦'b⟧;",
                  "(Struct (Name) (GenericParams (ConstParam (Name) " TY
                  " (ConstArg (ParenExpr " LIT "))) (TypeParam (Name) (TypeBoundList " BOUND
                  " (TypeBound (Lifetime))))) (TupleFields (TupleField " TY
                  ")) (WhereClause (WherePred " TY " (TypeBoundList (TypeBound (Lifetime)))) "
                  "(WherePred (ParenType (PathType (Path (PathSegment (Name) (GenericArgs "
                  "(TypeArg " TY ")))))) (TypeBoundList " BOUND ")) (WherePred (Lifetime) "
                  "(LifetimeBounds (Lifetime)))))"},
        // `$m:meta` inside the brackets: the Path is still the Attr's child.
        GroupCase{Entry::Item, "#[⟦doc = \"x\"⟧] #[⟦derive(Clone)⟧] struct S;",
                  "(Struct (Attr " PATH1 " " LIT ") (Attr " PATH1 " (DelimArgs)) (Name))"},
        GroupCase{Entry::Item, "impl<⟦'a⟧> ⟦Clone⟧ for ⟦E<'a, u8>⟧ {}",
                  "(Impl (GenericParams (LifetimeParam (Lifetime))) (TraitRef " GTY ") "
                  "(ParenType (PathType (Path (PathSegment (Name) (GenericArgs (LifetimeArg "
                  "(Lifetime)) (TypeArg " TY ")))))) (AssocItemList))"},
        GroupCase{Entry::Item, "impl !⟦Send⟧ for S {}",
                  "(Impl (TraitRef " GTY ") " TY " (AssocItemList))"},
        GroupCase{Entry::Item, "trait T: ⟦Clone⟧ + ⟦'a⟧ {}",
                  "(Trait (Name) (TypeBoundList " BOUND " (TypeBound (Lifetime))) "
                  "(AssocItemList))"},
        GroupCase{Entry::Item, "fn f(&⟦'a⟧ mut self, x: ⟦u8⟧) -> ⟦()⟧ {}",
                  "(Fn (Name) (ParamList (SelfParam (Lifetime)) (Param (IdentPat (Name)) " GTY
                  ")) (RetType (ParenType (TupleType))) (BlockExpr))"},
        GroupCase{Entry::Item, "fn drop(self: ⟦Pin<&mut Self>⟧) {}",
                  "(Fn (Name) (ParamList (SelfParam (ParenType (PathType (Path (PathSegment "
                  "(Name) (GenericArgs (TypeArg (RefType " TY "))))))))) (BlockExpr))"},
        // `$i` in an item list: the item is inside the group; the group's
        // delimiters and any attributes before it belong to the list.
        GroupCase{Entry::Item, "mod m { ⟦struct I;⟧ #[allow(unused)] ⟦#[inline] fn f() {}⟧ }",
                  "(Module (Name) (Struct (Name)) (Attr " PATH1 " (DelimArgs)) "
                  "(Fn (Attr " PATH1 ") (Name) (ParamList) (BlockExpr)))"},
        GroupCase{Entry::Item, "impl X { ⟦fn f() {}⟧ }",
                  "(Impl " TY " (AssocItemList (Fn (Name) (ParamList) (BlockExpr))))"},
        GroupCase{Entry::Item, "⟦struct I;⟧", "(TokenTrees (Struct (Name)))"},
        GroupCase{Entry::SourceFile, "⟦struct I;⟧ ⟦pub⟧ struct J; ⟦⟦enum E {}⟧⟧",
                  "(SourceFile (Struct (Name)) (Struct (Visibility) (Name)) "
                  "(Enum (Name) (VariantList)))"},
        GroupCase{Entry::Visibility, "⟦pub(crate)⟧", "(Visibility)"},
        GroupCase{Entry::Visibility, "⟦⟧", "(Visibility)"}));

// What the group holds decides its node. `⟦let x = 1⟧` becomes a LetStmt with no wrapper, but `⟦x
// = 1⟧` is an expression and keeps its ParenExpr inside an ExprStmt. What follows decides where
// the statement ends: `+` or `.len()` continues the expression, while a `let` or another group
// starts a new statement without a semicolon in between.
INSTANTIATE_TEST_SUITE_P(
    Statements, InvisibleGroupShape,
    testing::Values(
        // What the compiler hands over for
        // `{ $i $s; let $p = $e; $b }` and `{ $s let _ = 2; }`.
        GroupCase{Entry::Stmts, "⟦struct I;⟧ ⟦let x = 1⟧; let ⟦(y, _z)⟧ = ⟦(1, 2)⟧; ⟦{ 1; }⟧",
                  "(TokenTrees (ItemStmt (Struct (Name))) (LetStmt (IdentPat (Name)) " LIT
                  ") (LetStmt (ParenPat (TuplePat (IdentPat (Name)) (IdentPat (Name)))) "
                  "(ParenExpr (TupleExpr " LIT " " LIT "))) (ExprStmt (ParenExpr (BlockExpr "
                  "(ExprStmt " LIT ")))))"},
        GroupCase{Entry::Stmts, "⟦let z: u8 = 3⟧ ⟦x = 1⟧ let _ = 2; ⟦{ 1 }⟧ ⟦f()⟧",
                  "(TokenTrees (LetStmt (IdentPat (Name)) " TY " " LIT
                  ") (ExprStmt (ParenExpr (BinaryExpr (PathExpr " PATH1 ") " LIT
                  "))) (LetStmt (WildcardPat) " LIT
                  ") (ExprStmt (ParenExpr (BlockExpr (ExprStmt " LIT
                  ")))) (ExprStmt (ParenExpr (CallExpr (PathExpr " PATH1 ") (ArgList)))))"},
        // A group that starts an expression continues like a parenthesis.
        GroupCase{Entry::Stmts, "⟦a⟧ + 1; ⟦v⟧.len();",
                  "(TokenTrees (ExprStmt (BinaryExpr (ParenExpr (PathExpr " PATH1 ")) " LIT
                  ")) (ExprStmt (MethodCallExpr (ParenExpr (PathExpr " PATH1
                  ")) (Name) (ArgList))))"},
        GroupCase{Entry::Stmts, "#[allow(unused)] ⟦fn f() {}⟧",
                  "(TokenTrees (ItemStmt (Attr " PATH1
                  " (DelimArgs)) (Fn (Name) (ParamList) (BlockExpr))))"},
        GroupCase{Entry::Stmts, "⟦pub⟧ struct S;",
                  "(TokenTrees (ItemStmt (Struct (Visibility) (Name))))"},
        // `match x { 0 => $b 1 => $e, }`: a group needs no comma after it.
        GroupCase{Entry::Stmts, "match x { 0 => ⟦{ 1 }⟧ 1 => ⟦2⟧, _ => 3 }",
                  "(TokenTrees (ExprStmt (MatchExpr (PathExpr " PATH1
                  ") (MatchArm (LiteralPat) (ParenExpr (BlockExpr (ExprStmt " LIT
                  ")))) (MatchArm (LiteralPat) (ParenExpr " LIT ")) (MatchArm (WildcardPat) " LIT
                  "))))"},
        // `$l: loop { break $l; }`
        GroupCase{Entry::Stmts, "⟦'a⟧: loop { break ⟦'a⟧; continue ⟦'a⟧ }",
                  "(TokenTrees (ExprStmt (LoopExpr (Label (Lifetime)) (BlockExpr (ExprStmt "
                  "(BreakExpr (Lifetime))) (ExprStmt (ContinueExpr (Lifetime)))))))"}));

// A pattern in a group becomes a ParenPat. In a range each bound is wrapped by itself, so
// `⟦1⟧..=⟦9⟧` is a RangePat with two ParenPat children, and leaving out the lower bound leaves
// one.
INSTANTIATE_TEST_SUITE_P(
    Patterns, InvisibleGroupShape,
    testing::Values(GroupCase{Entry::Pattern, "⟦Some(x)⟧",
                              "(ParenPat (TupleStructPat " PATH1 " (IdentPat (Name))))"},
                    // `$lo..=$hi` with literal fragments.
                    GroupCase{Entry::Pattern, "⟦1⟧..=⟦9⟧",
                              "(RangePat (ParenPat (LiteralPat)) (ParenPat (LiteralPat)))"},
                    GroupCase{Entry::Pattern, "..=⟦9⟧", "(RangePat (ParenPat (LiteralPat)))"}));

// ---- errors --------------------------------------------------------------------

struct GroupError {
  Entry entry;
  const char* source;
  const char* expected;  // Parsed::error()
};

// Same purpose as the overload for GroupCase; gtest needs one for each parameter type.
void PrintTo(const GroupError& c, std::ostream* os) { *os << c.source; }

class InvisibleGroupError : public testing::TestWithParam<GroupError> {};

TEST_P(InvisibleGroupError, IsReportedInsideTheGroup) {
  Parsed parsed = parse_marked(GetParam().source, GetParam().entry);
  // error() is empty after a successful parse, so a source that is wrongly accepted fails this
  // comparison too. The expected text includes the underlined source, which pins the place of the
  // error as well as its message.
  EXPECT_EQ(parsed.error(), GetParam().expected);
}

// Running out of tokens inside a group is reported at its closing marker, not at `<end>`, even
// when more tokens follow, as `S` does in the last row. An empty group is an error for a type,
// although Entry::Visibility accepts it.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvisibleGroupError,
    testing::Values(GroupError{Entry::Type, "⟦u8 u8⟧", "error: unexpected token @ `u8`"},
                    GroupError{Entry::Type, "⟦⟧",
                               "error: unexpected end of input, expected type @ `⟧`"},
                    // A group that is not alone a lifetime is no lifetime.
                    GroupError{Entry::Type, "&⟦'a 'b⟧ T", "error: unexpected token @ `'b`"},
                    // `pub struct` is an item, not a visibility: the struct needs a name.
                    GroupError{Entry::Item, "⟦pub struct⟧ S;",
                               "error: unexpected end of input, expected identifier @ `⟧`"}));

// ---- the views -----------------------------------------------------------------

TEST(InvisibleGroupViews, VisibilityLooksThroughTheGroup) {
  struct Case {
    const char* source;
    bool plain_pub;
  };
  // The rows cover no group, one layer and two layers around `pub`, then two visibilities that are
  // valid but not a plain `pub`: a restricted one and an empty one.
  for (Case c : {Case{"⟦pub⟧", true}, Case{"⟦⟦pub⟧⟧", true}, Case{"pub", true},
                 Case{"⟦pub(crate)⟧", false}, Case{"⟦⟧", false}}) {
    Parsed parsed = parse_marked(c.source, Entry::Visibility);
    ASSERT_TRUE(parsed.ok()) << c.source << ": " << parsed.error();
    syntax::ast::Visibility vis(parsed.tree->root());
    ASSERT_TRUE(vis.valid()) << c.source;
    EXPECT_EQ(vis.is_plain_pub(), c.plain_pub) << c.source;
    // pub_token() is an index into the whole buffer, so it moves with the nesting: 0 for `pub`, 1
    // for `⟦pub⟧` and 2 for `⟦⟦pub⟧⟧`. It is looked up just for the plain rows, since `⟦⟧`
    // contains no such token.
    if (c.plain_pub) {
      EXPECT_TRUE(vis.tokens().is_ident(vis.pub_token(), "pub")) << c.source;
    }
  }
}

// The Items table proves the shape of such an attribute. This test reads it through the view,
// which has to find the name, the `=` and the value although they lie one group deeper than in a
// plain attribute.
TEST(InvisibleGroupViews, AttrOfAMetaFragmentKeepsItsPathAndValue) {
  Parsed parsed = parse_marked("#[⟦doc = \"x\"⟧] struct S;", Entry::Item);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  syntax::ast::Attr attr(parsed.tree->root().child(syntax::NodeKind::Attr));
  EXPECT_TRUE(attr.path().is_ident("doc"));
  EXPECT_TRUE(attr.is_name_value());
  EXPECT_TRUE(attr.value().is(syntax::NodeKind::LiteralExpr));
}

TEST(InvisibleGroupViews, LifetimeIdentAndStrippedType) {
  Parsed parsed = parse_marked("&⟦⟦'a⟧⟧ ⟦⟦(u8)⟧⟧", Entry::Type);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  syntax::NodeRef ref = parsed.tree->root();
  syntax::ast::Lifetime lt(ref.child(syntax::NodeKind::Lifetime));
  // ident() gives a token index, with kNone for no identifier, so it is asserted before it is used
  // to fetch text. The text is `a` without the quote, because a lifetime is lexed as two tokens.
  ASSERT_NE(lt.ident(), kNone);
  EXPECT_EQ(lt.tokens().text_of(lt.ident()), "a");
  // The invisible groups go, the parentheses the user wrote stay.
  syntax::NodeRef inner = syntax::ast::strip_invisible_type(ref.child(syntax::NodeKind::ParenType));
  // The source has three layers around `u8`, and each of them is a ParenType. Stripping two leaves
  // one, and the check below shows that the one left does not begin with an invisible delimiter.
  EXPECT_EQ(dump_node(inner), "(ParenType " TY ")");
  EXPECT_FALSE(inner.tokens().is_open(inner.begin(), Delimiter::None));
}

// ---- the macros ------------------------------------------------------------------

// Each token as text, spacing and delimiter, the invisible groups' own
// delimiters left out; and how many such groups there were.
std::vector<std::string> tokens_without_groups(const TokenBuffer& b, unsigned& groups) {
  std::vector<std::string> out;
  // The counter is reset here, so whatever the caller stored in it before does not matter.
  groups = 0;
  for (uint32_t i = 0; i < b.size(); ++i) {
    const Token& t = b[i];
    bool group = t.kind == TokenKind::Open || t.kind == TokenKind::Close;
    if (group && t.delimiter == Delimiter::None) {
      if (t.kind == TokenKind::Open) ++groups;
      continue;
    }
    // Opening characters take the first four places of the table and closing ones the next four,
    // so `[` is at 2 and `]` at 2 + 4 = 6. The blanks are fillers for invisible delimiters, which
    // the branch above has already skipped.
    std::string s =
        group
            ? std::string(
                  1,
                  "({[ )}] "[static_cast<int>(t.delimiter) + (t.kind == TokenKind::Close ? 4 : 0)])
            : str(b.text_of(i));
    // Without this suffix, `::` and two separate colons would give the same strings, and a lost
    // joint spacing would go unnoticed.
    if (t.kind == TokenKind::Punct && t.spacing == Spacing::Joint) s += " (joint)";
    out.push_back(s);
  }
  return out;
}

// The output keeps the invisible groups, and is otherwise the output for the
// same input written without them, token for token.
void expect_same_as_without_groups(const Expanded& marked, const Expanded& plain,
                                   unsigned min_groups) {
  // A failed ASSERT leaves this helper but not the test that called it, so lines after the call
  // still run.
  ASSERT_EQ(marked.error(), "");
  ASSERT_EQ(plain.error(), "");
  unsigned groups = 0, plain_groups = 0;
  EXPECT_EQ(tokens_without_groups(marked.out, groups),
            tokens_without_groups(plain.out, plain_groups))
      << marked.text();
  // The plain expansion shows that the macro adds no invisible groups of its own, so those counted
  // in the marked output stem from the source.
  EXPECT_EQ(plain_groups, 0u);
  // This is a lower bound, because a macro may write the same type or lifetime into its output
  // more than once.
  EXPECT_GE(groups, min_groups);
  EXPECT_TRUE(marked.out.balanced());
}

std::string without_markers(std::string s) {
  for (const char* marker : {"⟦", "⟧"}) {
    // Each marker takes three bytes in UTF-8, hence the 3. The search starts again from the front
    // after each removal and ends when none is left. Nothing is put in the marker's place, so
    // `&⟦'a⟧ u8` becomes `&'a u8`.
    for (size_t at; (at = s.find(marker)) != std::string::npos;) s.erase(at, 3);
  }
  return s;
}

TEST(InvisibleGroupMacros, AttributeKeepsTheGroups) {
  const std::string source =
      "#[zarnik] #[⟦derive(Clone)⟧] ⟦pub(crate)⟧ struct S<⟦'a⟧, T> { #[pin] a: ⟦Vec<T>⟧, "
      "b: &⟦'a⟧ u8 }";
  Expanded marked = expand_attribute(source, with_markers());
  Expanded plain = expand_attribute(without_markers(source));
  // The source has five groups: the derive, the visibility, the field type and the lifetime twice.
  // At least four have to reach the output.
  expect_same_as_without_groups(marked, plain, 4);
}

TEST(InvisibleGroupMacros, AttributeSeesThroughAnEmptyVisibility) {
  // Here the group holds no tokens at all, so the macro has to step over it to reach `struct`. The
  // test asks for no error and for the struct in the output, without comparing expansions.
  Expanded e = expand_attribute("#[zarnik] ⟦⟧ struct T { a: u8 }", with_markers());
  EXPECT_EQ(e.error(), "");
  EXPECT_NE(e.text().find("struct T"), std::string::npos) << e.text();
}

TEST(InvisibleGroupMacros, DeriveKeepsTheGroups) {
  // The compiler flattens the item's own visibility for the derive, but not
  // those of its fields.
  const std::string source =
      "#[pin(__private())] pub struct S<⟦'pin⟧, T: ⟦Clone⟧> where T: ⟦'pin⟧ { #[pin] ⟦pub⟧ a: "
      "⟦Vec<T>⟧, ⟦⟧ b: [u8; ⟦1 + 2⟧], c: &⟦'pin⟧ T }";
  Expanded marked = expand_derive(source, with_markers());
  Expanded plain = expand_derive(without_markers(source));
  // Eight is the number of groups in the source, the empty visibility of `b` included.
  expect_same_as_without_groups(marked, plain, 8);
  // `'pin` in a group is still taken: the projection lifetime is longer.
  EXPECT_NE(marked.text().find("'pin_"), std::string::npos);
}

TEST(InvisibleGroupMacros, DeriveNarrowsAPubInAGroup) {
  // `⟦pub⟧` on the enum: the projections are `pub(crate)`, spanned at `pub`.
  Expanded e = expand_derive(
      "#[pin(__private(project = P))] ⟦pub⟧ enum E<T> { A(#[pin] ⟦T⟧), B { ⟦⟧ x: u8 } }",
      with_markers());
  ASSERT_EQ(e.error(), "");
  std::string text = e.text();
  size_t at = text.find("pub (crate) enum P");
  // Besides checking the projection's name and visibility, this makes sure that the loop below has
  // at least one match to look at.
  ASSERT_NE(at, std::string::npos) << text;
  // Checks each `pub(crate)` in the output, not just the one on `P`. The source contains no
  // `crate`, so that token is generated, and it too has to underline the `pub` the user wrote.
  for (uint32_t i = 0; i < e.out.size(); ++i) {
    if (e.out.is_ident(i, "pub") && e.out.is_open(i + 1, Delimiter::Parenthesis) &&
        e.out.is_ident(i + 2, "crate")) {
      EXPECT_EQ(e.span_text_of(i), "pub");
      EXPECT_EQ(e.span_text_of(i + 2), "pub");
    }
  }
}

TEST(InvisibleGroupMacros, PinnedDropSeesThroughTheSelfTypeAndReceiver) {
  const std::string source =
      "#[pinned_drop] impl<T> PinnedDrop for ⟦S<T>⟧ { fn drop(self: ⟦Pin<&mut Self>⟧) { "
      "let _ = Self { x: ⟦1 + 2⟧ }; let _: Self = Self::new(); } }";
  Expanded marked = expand_pinned_drop(source, with_markers());
  Expanded plain = expand_pinned_drop(without_markers(source));
  // The three groups are the self type, the receiver's type and the expression in the body.
  expect_same_as_without_groups(marked, plain, 3);
  // The body is the user's: `Self` stays, and so does the group in it.
  EXPECT_NE(marked.text().find("Self {x"), std::string::npos) << marked.text();
}

TEST(InvisibleGroupMacros, PinnedDropAcceptsTheTraitInAGroup) {
  const std::string source =
      "#[pinned_drop] impl ⟦PinnedDrop⟧ for S { fn drop(self: Pin<&mut Self>) {} }";
  Expanded marked = expand_pinned_drop(source, with_markers());
  Expanded plain = expand_pinned_drop(without_markers(source));
  // The macro has to recognise the trait's name inside the group, and the group itself must still
  // be in the output, hence the minimum of one.
  expect_same_as_without_groups(marked, plain, 1);
}

}  // namespace
}  // namespace zarnik::test
