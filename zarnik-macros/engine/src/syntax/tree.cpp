// Node kind categories, and the generic accessors of NodeRef.
#include "syntax/tree.h"

namespace zarnik::syntax {

namespace {

// Maps node kinds to categories and searches a node's children by following their sibling links.
// The table is expanded from the same list as NodeKind, so a kind's value is its index. A failed
// search returns kNone, or a NodeRef holding it.
constexpr NodeCategory kCategories[] = {
#define NODE(kind, category) NodeCategory::category,
#include "syntax/node_kinds.def"
#undef NODE
};

}  // namespace

NodeCategory category_of(NodeKind kind) {
  return kind < NodeKind::Count ? kCategories[static_cast<int>(kind)] : NodeCategory::Other;
}

NodeRef NodeRef::first_child(NodeCategory category) const {
  const Node* nodes = tree_->nodes.data();
  for (NodeId c = nodes[id_].first_child; c != kNone; c = nodes[c].next_sibling) {
    if (kCategories[static_cast<int>(nodes[c].kind)] == category) return NodeRef(tree_, c);
  }
  return NodeRef(tree_, kNone);
}

NodeRef NodeRef::child(NodeKind k) const { return child(k, 0); }

NodeRef NodeRef::child(NodeKind k, unsigned n) const {
  for (NodeRef c = first_child(); c.valid(); c = c.next_sibling()) {
    // `n` drops only when the kind matches: with n = 1 the first match is passed over and the
    // second returned.
    if (c.kind() == k && n-- == 0) return c;
  }
  return NodeRef(tree_, kNone);
}

unsigned NodeRef::child_count() const {
  unsigned n = 0;
  for (NodeRef c = first_child(); c.valid(); c = c.next_sibling()) ++n;
  return n;
}

uint32_t NodeRef::own_token(Text text) const {
  const TokenBuffer& b = tokens();
  NodeRef c = first_child();
  for (uint32_t i = begin(); i < end();) {
    // Children are in source order, so one cursor is enough. In a node [0, 8) with a child [2, 5),
    // tokens 0 and 1 are tested, then `i` jumps to 5. An empty child moves only the cursor.
    if (c.valid() && i >= c.begin()) {
      if (c.end() > i) i = c.end();
      c = c.next_sibling();
      continue;
    }
    const Token& t = b[i];
    if ((t.kind == TokenKind::Ident || t.kind == TokenKind::Punct) &&
        same_text(b.text.data() + t.text_offset, t.text_length, text))
      return i;
    ++i;
  }
  return kNone;
}

}  // namespace zarnik::syntax
