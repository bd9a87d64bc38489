// Test support: trees printed as bracketed source text.
#include "support/bracketed.h"

#include <vector>

#include "support/std_text.h"

namespace zarnik::test {

namespace {

// Kinds that fall to the default print without brackets of their own, so a new operator node has
// to be listed here before its grouping shows in the text.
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

std::string bracketed(syntax::NodeRef root) {
  if (!root.valid()) return "";
  // Token indices here and in the two counters count from the start of the whole buffer, not from
  // `root`, so a subtree needs no offset.
  const TokenBuffer& b = root.tokens();
  // How many brackets open before, and close after, each token.
  std::vector<unsigned> opens(b.size() + 1, 0), closes(b.size() + 1, 0);
  std::vector<syntax::NodeRef> stack{root};
  while (!stack.empty()) {
    syntax::NodeRef n = stack.back();
    stack.pop_back();
    // An empty node covers no token, and `end() - 1` would then name the token before it.
    if (bracket_kind(n.kind()) && n.end() > n.begin()) {
      // Nodes that share a first or last token add up. For `a + b * c` the sum covers tokens 0 to
      // 4 and the product 2 to 4, so opens[0] and opens[2] are 1 and closes[4] is 2. Only the
      // counts matter, so the order of the walk does not.
      ++opens[n.begin()];
      ++closes[n.end() - 1];
    }
    for (syntax::NodeRef c : syntax::children(n)) stack.push_back(c);
  }
  std::string out;
  bool glue = true;
  for (uint32_t i = root.begin(); i < root.end(); ++i) {
    const Token& t = b[i];
    if (!glue && t.kind != TokenKind::Close) out += ' ';
    out.append(opens[i], '(');
    glue = false;
    switch (t.kind) {
      case TokenKind::Open:
        // The string is indexed by the enum's value, so it must follow the order of Delimiter, as
        // must the one for Close. Invisible groups print nothing.
        if (t.delimiter != Delimiter::None) out += "({["[static_cast<int>(t.delimiter)];
        glue = true;
        break;
      case TokenKind::Close:
        if (t.delimiter != Delimiter::None) out += ")}]"[static_cast<int>(t.delimiter)];
        break;
      case TokenKind::Punct:
        out += view(b.text_of(t));
        glue = t.spacing == Spacing::Joint;
        break;
      default:
        out += view(b.text_of(t));
        break;
    }
    out.append(closes[i], ')');
  }
  return out;
}

}  // namespace zarnik::test
