// The categories of node_kinds.def against the parser: the kinds of a
// category are exactly the kinds the parser gives where that category
// stands, and the lookup by category finds a node's own child of it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/std_text.h"
#include "support/token_text.h"
#include "support/tree_dump.h"
#include "syntax/ast.h"

namespace zarnik::test {
namespace {

using syntax::Entry;
using syntax::NodeCategory;
using syntax::NodeKind;
using syntax::NodeRef;

struct Position {
  NodeCategory category;
  Entry entry;
  const char* sources[33];  // one of each kind of the category, nullptr after the last
};

const Position kPositions[] = {
    {NodeCategory::Type,
     Entry::Type,
     {"T", "&T", "*const T", "[T]", "[T; 1]", "(A, B)", "(T)", "!", "_", "fn()", "dyn A", "impl A",
      "m!()"}},
    {NodeCategory::Item,
     Entry::Item,
     {"struct S;", "union U { a: u8 }", "enum E {}", "fn f() {}", "impl S {}", "trait T {}",
      "trait A = B;", "type A = B;", "const C: u8 = 0;", "static S: u8 = 0;", "mod m {}",
      "use a::b;", "extern crate c;", "extern \"C\" {}", "macro_rules! m { () => {} }",
      "macro m() {}", "m!();"}},
    {NodeCategory::Expr,
     Entry::Expr,
     {"1",         "a",          "{}",         "(a)",     "(a, b)",
      "[a]",       "S { a }",    "f()",        "a.f()",   "a.b",
      "a[0]",      "a.await",    "a?",         "a as u8", "-a",
      "&a",        "a + b",      "a..b",       "|x| x",   "if a {}",
      "let a = b", "match a {}", "while a {}", "loop {}", "for x in y {}",
      "break",     "continue",   "return",     "yield a", "become f()",
      "m!()",      "_"}},
    {NodeCategory::Pattern,
     Entry::Pattern,
     {"a", "_", "..", "1", "1..=2", "&a", "(a, b)", "(a)", "[a]", "A::B", "S(a)", "S { a }",
      "a | b", "m!()", "const {}", "box a"}},
};

TEST(NodeCategories, AreTheKindsTheParserGivesInTheirPosition) {
  for (const Position& pos : kPositions) {
    std::set<std::string> parsed, listed;
    for (const char* const* s = pos.sources; *s != nullptr; ++s) {
      Parsed p = parse_text(*s, pos.entry);
      ASSERT_TRUE(p.ok()) << *s << ": " << p.error();
      NodeRef root = p.tree.value().root();
      EXPECT_EQ(syntax::category_of(root.kind()), pos.category) << *s;
      parsed.insert(str(syntax::kind_name(root.kind())));
    }
    for (int k = 0; k < static_cast<int>(NodeKind::Count); ++k) {
      if (syntax::category_of(static_cast<NodeKind>(k)) == pos.category) {
        listed.insert(str(syntax::kind_name(static_cast<NodeKind>(k))));
      }
    }
    EXPECT_EQ(parsed, listed) << "category " << static_cast<int>(pos.category);
  }
}

TEST(NodeCategories, PredicatesFollowTheCategory) {
  EXPECT_TRUE(syntax::ast::is_type(NodeKind::MacroType));
  EXPECT_TRUE(syntax::ast::is_item(NodeKind::MacroCall));
  EXPECT_TRUE(syntax::ast::is_expr(NodeKind::MacroExpr));
  EXPECT_TRUE(syntax::ast::is_pattern(NodeKind::MacroPat));
  // Parts of a type, item, expression or pattern are none of them.
  for (NodeKind k : {NodeKind::RetType, NodeKind::TypeArg, NodeKind::NamedField,
                     NodeKind::StructExprField, NodeKind::MatchArm, NodeKind::StructPatField}) {
    EXPECT_FALSE(syntax::ast::is_type(k) || syntax::ast::is_item(k) || syntax::ast::is_expr(k) ||
                 syntax::ast::is_pattern(k))
        << syntax::kind_name(k);
  }
}

std::string text_of(NodeRef n) {
  return n.valid() ? token_text(n.tokens(), n.begin(), n.end()) : "<none>";
}

// The first child of a category among the node's own children, never a
// deeper node (the trait's path type inside TraitRef, the bound's types).
TEST(NodeCategories, FirstChildOfACategory) {
  Parsed impl = parse_text("impl<#[a] T: Into<u16> = u8> Tr<u32> for S {}", Entry::Item);
  ASSERT_TRUE(impl.ok()) << impl.error();
  NodeRef root = impl.tree.value().root();
  EXPECT_EQ(text_of(root.first_child(NodeCategory::Type)), "S");
  NodeRef param = root.child(NodeKind::GenericParams).first_child();
  EXPECT_EQ(text_of(param.first_child(NodeCategory::Type)), "u8");
  EXPECT_EQ(text_of(param.first_child(NodeCategory::Expr)), "<none>");
  EXPECT_EQ(text_of(root.child(NodeKind::TraitRef).first_child().first_child(NodeCategory::Type)),
            "<none>");

  Parsed match = parse_text("match x { #[a] Some(y) if y => y + 1, }", Entry::Expr);
  ASSERT_TRUE(match.ok()) << match.error();
  NodeRef arm = match.tree.value().root().child(NodeKind::MatchArm);
  EXPECT_EQ(text_of(arm.first_child(NodeCategory::Pattern)), "Some (y)");
  EXPECT_EQ(text_of(arm.first_child(NodeCategory::Expr)), "y + 1");
}

}  // namespace
}  // namespace zarnik::test
