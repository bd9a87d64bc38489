// The tree of an item with `Self` replaced, grafted from the item's own
// tree: for every kind of rewrite it is the tree a parse of the new tokens
// gives, node for node, or the same failure; and the derive expands the
// item as it expands the item written with the rewrite by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/expand.h"
#include "support/kind_names.h"
#include "support/lexer.h"
#include "support/token_source.h"
#include "support/token_text.h"
#include "syntax/ast.h"
#include "syntax/graft.h"
#include "syntax/parse.h"
#include "syntax/printer.h"
#include "utils/replace_receiver.h"

namespace zarnik::test {
namespace {

// The tree as nested text: kind, token range and flags of every node.
std::string tree_shape(syntax::NodeRef n) {
  std::string s = str(syntax::kind_name(n.kind())) + "[" + std::to_string(n.begin()) + "," +
                  std::to_string(n.end()) + ")";
  if (n.node().flags != 0) s += "#" + std::to_string(n.node().flags);
  if (!n.first_child().valid()) return s;
  s += "{";
  for (syntax::NodeRef c : syntax::children(n)) s += tree_shape(c) + " ";
  return s + "}";
}

// The derive's self type of a struct or enum: its name and type generics.
TokenBuffer self_type_of(syntax::NodeRef item) {
  bool is_struct = item.is(syntax::NodeKind::Struct);
  syntax::ast::Struct s(item);
  syntax::ast::Enum e(item);
  uint32_t ident = is_struct ? s.ident() : e.ident();
  TokenBuffer out;
  TokenBuilder b(out);
  b.append(item.tokens(), ident, ident + 1);
  syntax::print_type_generics(b, syntax::Generics{is_struct ? s.generics() : e.generics(), {}, {}});
  return out;
}

// Items whose rewrite is more than types `Self` replaced by the self type
// (once parsed again whole), with the types among them.
const char* const kItems[] = {
    // Types: the self type's tree is copied.
    "struct S<'a, T> { a: Box<Self>, b: &'a Self, c: [Self; 2], d: (Self, T), "
    "e: fn(Self) -> Self, f: Self }",
    "#[doc = \"x\"] pub struct S<T: Into<Self> = u8, const N: usize> where Self: Sized, "
    "Vec<Self>: Clone { a: Option<NonNull<Self>>, b: <Self as Tr>::X, "
    "c: Box<dyn Fn(&Self) -> Box<Self> + Send>, d: [T; N] }",
    "enum E<T> { A(Box<Self>, T), B { x: PhantomData<*const Self> }, C }",
    "struct S<T> { a: [u8; core::mem::size_of::<Self>() + 0 as Self] }",
    // Qualified paths: `Self::X` becomes `<S>::X` in types and expressions.
    "struct S { a: [u8; Self::N] }",
    "struct S<T> { a: Self::Assoc, b: PhantomData<Self::Assoc::Deeper<Self>> } ",
    "struct S<T> where Self::Assoc: Clone, T: Tr<Self::X> { a: [u8; Self::new().len()] }",
    "enum E { A = Self::X as isize, B = <Self as Tr>::Y, C = Self::f(Self::N) }",
    "#[doc = Self::DOC] struct S { a: u8 }",
    // Expression paths: `Self` becomes `S::<T>` before `{`, `(` and alone.
    "struct S<T> { a: [u8; { let s = Self { x: 1, ..Self::default() }; let t = Self(2); "
    "let u = Self; let v = Self::V { x: 3 }; 0 }] }",
    "struct S { a: [u8; { let s = Self { x: 1 }; Self::V(s) as usize }] }",
    // Patterns: a bare `Self` of a struct without generics becomes a
    // binding, unless a range follows; a range's end stays a path.
    "struct S { a: [u8; match X { Self::A => 0, Self::B(..) => 1, Self { .. } => 2, "
    "Self => 3 }] }",
    "struct S<T> { a: [u8; match X { Self::A | Self(_) => 0, Self => 1, ref r @ Self::B => 2 }] }",
    "struct S { a: [u8; match X { Self..=Self::B => 0, ..=Self => 1, Self.. => 2, "
    "r#Self => 3 }] }",
    "struct S<T> { a: [u8; match X { r#Self => 0, (Self, [Self::A, ..]) => 1 }] }",
    // A fn pointer's parameter name: a word before `:`, or no name at all.
    "struct S<T> { a: fn(r#Self: u8), b: fn(r#Self), c: fn(Self::A, r#Self: [u8; Self::N]) }",
    "struct S { a: fn(r#Self: u8) }",
    "struct S { a: [u8; { let Self { x } = X; let Self::V(y) = X else { loop {} }; x }] }",
    // `self` becomes `__self`: in paths a token, in patterns a binding.
    "struct S { a: [u8; { self.len() + self::N + crate::f(self) }] }",
    "struct S { a: [u8; match 0 { self => 0, self..=9 => 1, (self, _) => 2 }] }",
    "struct S { a: [u8; { let f = |self| 0; f(self) }] }",
    // Macro arguments: tokens only.
    "struct S { a: m!(Self), b: [u8; n!(Self::N, self, where Self: Sized)] }",
    "struct S { a: [u8; { macro_rules! m { () => { Self::N + self.x } } m!() }] }",
    "struct S { a: m!(fn f(&self) -> Self { self }) }",
    // Nested items keep their `Self`; a closure is no item.
    "struct S<T> { a: [u8; { fn f() -> Self { Self::new() } let g = |x: Self| Self::N; 0 }] }",
    // Const generic defaults: a path alone, or `Self` as an expression path.
    "struct S<T, const N: usize = Self> { a: T }",
    "struct S<const N: usize = { Self::N }> { a: u8 }",
    "struct S<const N: usize = Self::N> { a: u8 }",
};

// An item of the table, its tree, and its rewrite with the grafted tree.
struct Rewritten {
  Lexed item;
  Result<syntax::Tree> tree = Error{};
  TokenBuffer self_ty, out;
  Result<syntax::Tree> grafted = Error{};

  std::string text() const { return str(to_source(out, 0, out.size())); }
};

std::unique_ptr<Rewritten> rewrite(const char* item) {
  auto r = std::make_unique<Rewritten>();
  r->item = lex(item);
  r->tree = syntax::parse(r->item.all(), syntax::Entry::Item);
  if (!r->tree) return r;
  r->self_ty = self_type_of(r->tree->root());
  TokenRange self_range{&r->self_ty, 0, r->self_ty.size()};
  r->grafted = utils::replace_self_in_tree(r->tree->root(), self_range, r->out);
  return r;
}

class SelfGraft : public testing::TestWithParam<const char*> {};

TEST_P(SelfGraft, GivesTheTreeTheParserGives) {
  std::unique_ptr<Rewritten> r = rewrite(GetParam());
  ASSERT_TRUE(r->tree.ok()) << r->tree.error().message;
  Result<syntax::Tree> parsed = syntax::parse(r->out, 0, r->out.size(), syntax::Entry::Item);
  ASSERT_EQ(r->grafted.ok(), parsed.ok()) << r->text();
  if (!parsed.ok()) {
    EXPECT_EQ(str(r->grafted.error().message), str(parsed.error().message));
    return;
  }
  EXPECT_EQ(tree_shape(r->grafted->root()), tree_shape(parsed->root())) << r->text();
}

// The derive on the item, and on the item's rewrite as text (which has no
// `Self` or `self` left to rewrite, so it takes the tree the parser gives):
// the same tokens.
TEST_P(SelfGraft, TheDeriveExpandsAsForTheRewrittenItem) {
  std::unique_ptr<Rewritten> r = rewrite(GetParam());
  ASSERT_TRUE(r->tree.ok()) << r->tree.error().message;
  Expanded grafted = expand_derive(GetParam());
  if (!r->grafted.ok()) {  // the rewrite does not parse: an internal error, as before
    EXPECT_NE(grafted.error().find("does not parse after `Self` was replaced"), std::string::npos)
        << grafted.error();
    return;
  }
  EXPECT_EQ(grafted.text(), expand_derive(r->text()).text());
}

INSTANTIATE_TEST_SUITE_P(Items, SelfGraft, testing::ValuesIn(kItems));

// Nodes the graft has no production for are refused, not guessed at.
TEST(Graft, RefusesANodeItCannotReadWhereItStands) {
  Lexed l = lex("{ a; }");
  Result<syntax::Tree> tree = syntax::parse(l.all(), syntax::Entry::Expr);
  ASSERT_TRUE(tree.ok()) << tree.error().message;
  syntax::Edits edits;
  edits.rename(1, "b", l.tokens[1].span);
  Array<syntax::Graft> grafts;
  grafts.push_back(syntax::Graft{tree->root().first_child().id()});  // the ExprStmt
  TokenBuffer out;
  Result<syntax::Tree> grafted = syntax::graft(tree->root(), edits, grafts, out);
  EXPECT_FALSE(grafted.ok());
  EXPECT_EQ(token_text(out), token_text("{ b; }"));
}

// Without an edit, into a buffer that holds tokens already, the nodes
// still move to where their tokens went.
TEST(Graft, MovesTheNodesToWhereTheTokensGo) {
  Lexed l = lex("struct S { a: u8 }");
  Result<syntax::Tree> tree = syntax::parse(l.all(), syntax::Entry::Item);
  ASSERT_TRUE(tree.ok()) << tree.error().message;
  TokenBuffer out;
  TokenBuilder(out).q("x y");
  syntax::Edits edits;
  Result<syntax::Tree> grafted = syntax::graft(tree->root(), edits, {}, out);
  ASSERT_TRUE(grafted.ok()) << grafted.error().message;
  Result<syntax::Tree> parsed = syntax::parse(out, 2, out.size(), syntax::Entry::Item);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  EXPECT_EQ(tree_shape(grafted->root()), tree_shape(parsed->root()));
}

}  // namespace
}  // namespace zarnik::test
