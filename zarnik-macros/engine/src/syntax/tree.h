// The syntax tree: one vector of small nodes over a token buffer. A node is
// a kind and a token range; children are linked in source order. Nothing is
// stored that the tokens already hold, so printing a node is printing its
// range, and every token keeps its span.
#pragma once

#include <cstdint>

#include "tokens/token.h"

namespace zarnik::syntax {

enum class NodeKind : uint16_t {
#define NODE(kind, category) kind,
#include "syntax/node_kinds.def"
#undef NODE
  Count
};

// What a kind stands for in the grammar (the second column of node_kinds.def).
enum class NodeCategory : uint8_t { Type, Item, Expr, Pattern, Other };

NodeCategory category_of(NodeKind kind);

using NodeId = uint32_t;

struct Node {
  NodeKind kind;
  uint16_t flags;       // kind-specific facts, see NodeFlag
  uint32_t begin, end;  // token range [begin, end)
  NodeId first_child = kNone;
  NodeId next_sibling = kNone;
};

// Facts the parser records where the tokens alone would need re-parsing.
enum NodeFlag : uint16_t {
  kFlagInnerAttr = 1,         // Attr: `#![...]`
  kFlagBlockLike = 2,         // ExprStmt whose expression is block-like (no `;` needed)
  kFlagNestedTupleIndex = 4,  // FieldExpr `x.0.1`: its float literal `0.1` holds two indices
};

class NodeRef;

class Tree {
 public:
  Tree() = default;
  explicit Tree(const TokenBuffer& tokens) : tokens_(&tokens) {}
  NodeRef root() const;
  ZARNIK_INLINE const TokenBuffer& tokens() const { return *tokens_; }
  Array<Node> nodes;  // nodes[0] is the root

 private:
  const TokenBuffer* tokens_ = nullptr;
};

// A node of a tree, by value; the typed views in ast.h wrap one of these.
class NodeRef {
 public:
  NodeRef() = default;
  ZARNIK_INLINE NodeRef(const Tree* tree, NodeId id) : tree_(tree), id_(id) {}

  ZARNIK_INLINE bool valid() const { return tree_ != nullptr && id_ != kNone; }
  ZARNIK_INLINE explicit operator bool() const { return valid(); }
  ZARNIK_INLINE const Tree& tree() const { return *tree_; }
  ZARNIK_INLINE NodeId id() const { return id_; }
  ZARNIK_INLINE const Node& node() const { return tree_->nodes[id_]; }
  ZARNIK_INLINE NodeKind kind() const { return node().kind; }
  ZARNIK_INLINE bool is(NodeKind k) const { return valid() && kind() == k; }
  ZARNIK_INLINE bool has_flag(uint16_t f) const { return (node().flags & f) != 0; }
  ZARNIK_INLINE uint32_t begin() const { return node().begin; }
  ZARNIK_INLINE uint32_t end() const { return node().end; }
  ZARNIK_INLINE TokenRange range() const { return TokenRange{&tree_->tokens(), begin(), end()}; }
  ZARNIK_INLINE const TokenBuffer& tokens() const { return tree_->tokens(); }

  ZARNIK_INLINE NodeRef first_child() const { return {tree_, node().first_child}; }
  ZARNIK_INLINE NodeRef next_sibling() const { return {tree_, node().next_sibling}; }
  // The first child of the given category, or an invalid ref: a node's
  // type, item, expression or pattern.
  NodeRef first_child(NodeCategory c) const;
  // The first child of the given kind, or an invalid ref.
  NodeRef child(NodeKind k) const;
  // The n-th child of the given kind (from 0).
  NodeRef child(NodeKind k, unsigned n) const;
  unsigned child_count() const;

  // The first token of the node's own (not in a child) tokens that is the
  // identifier or punctuation `text`, or kNone.
  uint32_t own_token(Text text) const;

  ZARNIK_INLINE bool operator==(const NodeRef& o) const { return tree_ == o.tree_ && id_ == o.id_; }
  ZARNIK_INLINE bool operator!=(const NodeRef& o) const { return !(*this == o); }

 private:
  const Tree* tree_ = nullptr;
  NodeId id_ = kNone;
};

// Iterates the children of a node: `for (NodeRef c : children(n))`.
class ChildIterator {
 public:
  ZARNIK_INLINE explicit ChildIterator(NodeRef n) : n_(n) {}
  ZARNIK_INLINE NodeRef operator*() const { return n_; }
  ZARNIK_INLINE ChildIterator& operator++() {
    n_ = n_.next_sibling();
    return *this;
  }
  ZARNIK_INLINE bool operator!=(const ChildIterator& o) const { return n_.id() != o.n_.id(); }

 private:
  NodeRef n_;
};
struct Children {
  NodeRef parent;
  ZARNIK_INLINE ChildIterator begin() const { return ChildIterator(parent.first_child()); }
  ZARNIK_INLINE ChildIterator end() const { return ChildIterator(NodeRef(&parent.tree(), kNone)); }
};
ZARNIK_INLINE Children children(NodeRef n) { return Children{n}; }

inline NodeRef Tree::root() const { return NodeRef(this, nodes.empty() ? kNone : 0); }

}  // namespace zarnik::syntax
