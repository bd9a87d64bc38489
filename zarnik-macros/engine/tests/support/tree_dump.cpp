// Test support: S-expression dumps of syntax trees and parse_text.
#include "support/tree_dump.h"

namespace zarnik::test {

namespace {

// Turns text into syntax trees and trees into text that a test can compare. parse_text lexes and
// then parses, and Parsed::dump prints either the nested node kinds or the first failure, lexing
// before parsing. check_tree_shape works on token positions instead: it compares the root with the
// expected range, then check_node walks the nodes below it.
void dump_into(syntax::NodeRef node, std::string& out) {
  out += '(';
  out += view(syntax::kind_name(node.kind()));
  for (syntax::NodeRef c : syntax::children(node)) {
    out += ' ';
    dump_into(c, out);
  }
  out += ')';
}

// Recursion over the children with an explicit stack: trees of deeply
// nested input must not overflow the test's stack either.
std::string check_node(syntax::NodeRef root) {
  std::vector<syntax::NodeRef> stack{root};
  while (!stack.empty()) {
    syntax::NodeRef n = stack.back();
    stack.pop_back();
    if (n.begin() > n.end()) return str(syntax::kind_name(n.kind())) + " ends before it begins";
    // `at` is where the previous sibling ended. In a parent [2, 9), a child [2, 5) moves it to 5,
    // so a next child [4, 9) is reported. Gaps between children pass, since tokens may belong to
    // the parent itself.
    uint32_t at = n.begin();
    for (syntax::NodeRef c : syntax::children(n)) {
      if (c.begin() < at || c.end() > n.end()) {
        return str(syntax::kind_name(c.kind())) + " [" + std::to_string(c.begin()) + ", " +
               std::to_string(c.end()) + ") is not inside its parent " +
               str(syntax::kind_name(n.kind())) + " after " + std::to_string(at);
      }
      at = c.end();
      stack.push_back(c);
    }
  }
  return "";
}

}  // namespace

std::string dump_node(syntax::NodeRef node) {
  std::string out;
  if (node.valid()) dump_into(node, out);
  return out;
}

std::string dump_tree(const syntax::Tree& tree) { return dump_node(tree.root()); }

std::string check_tree_shape(const syntax::Tree& tree, uint32_t begin, uint32_t end) {
  syntax::NodeRef root = tree.root();
  if (!root.valid()) return "no root";
  if (root.begin() != begin || root.end() != end) {
    return "the root covers [" + std::to_string(root.begin()) + ", " + std::to_string(root.end()) +
           ") instead of [" + std::to_string(begin) + ", " + std::to_string(end) + ")";
  }
  return check_node(root);
}

std::string Parsed::error() const {
  if (!lexed->ok) return "lex error: " + lexed->error;
  if (tree.ok()) return "";
  SpanTable spans(static_cast<uint32_t>(lexed->spans.size()));
  std::string_view at = span_text(*lexed, spans, tree.error().start);
  return "error: " + str(tree.error().message) + " @ `" + (at.empty() ? "<end>" : std::string(at)) +
         "`";
}

std::string Parsed::dump() const { return ok() ? dump_tree(tree.value()) : error(); }

Parsed parse_text(std::string_view source, syntax::Entry entry, const LexOptions& options) {
  auto lexed = std::make_unique<Lexed>(lex(source, options));
  // The tree slot needs some error here; Parsed::error looks at lexed->ok first and reports the
  // lexer's own message instead.
  if (!lexed->ok) return Parsed{std::move(lexed), Error::at(kCallSite, "lex error")};
  Result<syntax::Tree> tree = syntax::parse(lexed->all(), entry);
  // Moving the unique_ptr leaves the Lexed where it is, so the tokens the tree refers to keep
  // their address.
  return Parsed{std::move(lexed), std::move(tree)};
}

}  // namespace zarnik::test
