// Test support: trees printed as bracketed source text.
#include "support/bracketed.h"

#include <vector>

#include "support/std_text.h"
#include "support/token_source.h"

namespace zarnik::test {

namespace {

// Picks the operators and other open-ended forms whose extent depends on how the parser grouped
// the tokens. Other kinds get no brackets of their own, but their children are still visited.
bool bracket_kind(syntax::NodeKind k) {
  using syntax::NodeKind;
  switch (k) {
    case NodeKind::BinaryExpr:
    case NodeKind::PrefixExpr:
    case NodeKind::RefExpr:
    case NodeKind::CastExpr:
    case NodeKind::RangeExpr:
    case NodeKind::CallExpr:
    case NodeKind::MethodCallExpr:
    case NodeKind::FieldExpr:
    case NodeKind::IndexExpr:
    case NodeKind::TryExpr:
    case NodeKind::AwaitExpr:
    case NodeKind::ClosureExpr:
    case NodeKind::LetExpr:
    case NodeKind::ReturnExpr:
    case NodeKind::BreakExpr:
    case NodeKind::YieldExpr:
    case NodeKind::BecomeExpr:
    case NodeKind::OrPat:
    case NodeKind::RangePat:
    case NodeKind::RefPat:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Turns node ranges into bracket counts per token, then prints the tokens once. For `a + b * c`
// the nodes [0, 5) and [2, 5) open at 0 and 2 and both close after 4, giving `(a + (b * c))` apart
// from spacing.
std::string bracketed(syntax::NodeRef root) {
  if (!root.valid()) return "";
  const TokenBuffer& b = root.tokens();
  // How many brackets open before, and close after, each token.
  std::vector<unsigned> opens(b.size() + 1, 0), closes(b.size() + 1, 0);
  std::vector<syntax::NodeRef> stack{root};
  while (!stack.empty()) {
    syntax::NodeRef n = stack.back();
    stack.pop_back();
    // An empty node has no last token: `end() - 1` would lie before its start, or wrap around at
    // 0.
    if (bracket_kind(n.kind()) && n.end() > n.begin()) {
      ++opens[n.begin()];
      ++closes[n.end() - 1];
    }
    for (syntax::NodeRef c : syntax::children(n)) stack.push_back(c);
  }
  String out;
  bool glue = true;
  for (uint32_t i = root.begin(); i < root.end(); ++i) {
    String parens;
    for (unsigned k = 0; k < opens[i]; ++k) parens += '(';
    glue = append_source_token(b, b[i], glue, out, parens);
    for (unsigned k = 0; k < closes[i]; ++k) out += ')';
  }
  return str(out);
}

}  // namespace zarnik::test
