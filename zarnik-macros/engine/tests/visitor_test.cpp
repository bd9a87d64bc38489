// The visitor: source order, skipping, replacements, and walks over trees
// far deeper than recursion could follow.
#include "syntax/visitor.h"

#include <gtest/gtest.h>

#include <string>

#include "support/tree_dump.h"

namespace zarnik::test {
namespace {

using syntax::NodeRef;
using syntax::Walk;

// Records names in walk order, skips closures, and renames `x` to `y`.
class Recorder : public syntax::Visitor {
 public:
  std::string seen;
  syntax::Edits edits;
  Walk visit_Name(NodeRef n) override {
    Text text = n.tokens().text_of(n.begin());
    seen += str(text) + " ";
    if (text == "x") edits.rename(n.begin(), "y", n.tokens()[n.begin()].span);
    return Walk::Children;
  }
  Walk visit_ClosureExpr(NodeRef) override { return Walk::Skip; }
};

TEST(Visitor, WalksInSourceOrderSkipsAndReplaces) {
  Parsed p = parse_text("{ let a = x + b(|c| x); d.x(x) }", syntax::Entry::Expr);
  ASSERT_TRUE(p.ok()) << p.error();
  Recorder r;
  syntax::walk(r, p.tree->root());
  EXPECT_EQ(r.seen, "a x b d x x ");
  TokenBuffer out;
  r.edits.apply(p.lexed->tokens, 0, p.lexed->tokens.size(), out);
  EXPECT_EQ(to_source(out, 0, out.size()), "{let a = y + b (| c | x) ; d . y (y)}");
  EXPECT_TRUE(out.balanced());
}

TEST(Visitor, DeepOperatorChainsDoNotExhaustTheStack) {
  std::string chain = "a";
  for (int i = 0; i < 200000; ++i) chain += " + x";
  Parsed p = parse_text(chain, syntax::Entry::Expr);
  ASSERT_TRUE(p.ok()) << p.error();
  Recorder r;
  syntax::walk(r, p.tree->root());
  TokenBuffer out;
  r.edits.apply(p.lexed->tokens, 0, p.lexed->tokens.size(), out);
  EXPECT_EQ(out.size(), p.lexed->tokens.size());
  EXPECT_TRUE(out.is_ident(out.size() - 1, "y"));
}

}  // namespace
}  // namespace zarnik::test
