// The tree of an item whose types `Self` became the self type, made from the
// item's own tree instead of parsing the rewritten tokens again: a type
// parses the same wherever it stands, so the rewritten tree is the item's
// with every other node moved by what the replacements before it added, and
// each replaced type a copy of the self type's tree.
#include "syntax/parse.h"
#include "utils/replace_receiver.h"

namespace zarnik::utils {

namespace {

using syntax::Node;
using syntax::NodeId;
using syntax::NodeRef;
using syntax::Tree;

// Where a boundary between two tokens of the item went in the rewritten
// tokens. The replaced ranges are in source order, without overlaps.
class Shift {
 public:
  Shift(const Tree& item, const Array<NodeId>& replaced, uint32_t base, uint32_t length)
      : base_(base) {
    int64_t delta = 0;
    for (NodeId id : replaced) {
      const Node& n = item.nodes[id];
      delta += int64_t(length) - (n.end - n.begin);
      ends_.push_back(n.end);
      deltas_.push_back(delta);
    }
  }
  // Whether the replaced ranges are in source order and disjoint.
  bool ordered(const Tree& item, const Array<NodeId>& replaced) const {
    for (uint32_t k = 1; k < replaced.size(); ++k) {
      if (item.nodes[replaced[k]].begin < ends_[k - 1]) return false;
    }
    return true;
  }
  // The boundary before token `i`: it moved by the replacements that end at
  // or before it.
  uint32_t operator()(uint32_t i) const {
    uint32_t lo = 0, hi = ends_.size();
    while (lo < hi) {
      uint32_t mid = (lo + hi) / 2;
      if (ends_[mid] <= i) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    int64_t delta = lo == 0 ? 0 : deltas_[lo - 1];
    return static_cast<uint32_t>(int64_t(i) - base_ + delta);
  }

 private:
  uint32_t base_;
  Array<uint32_t> ends_;
  Array<int64_t> deltas_;
};

// Every node keeps its id and moves; a replaced type becomes the root of a
// copy of the self type's tree, whose other nodes go at the end. The old
// nodes inside a replaced type stay behind, unreachable.
void graft(const Tree& item, const Array<NodeId>& replaced, const Tree& self_tree,
           uint32_t self_begin, const Shift& shift, Tree& out) {
  Array<Node>& nodes = out.nodes;
  uint32_t extra = self_tree.nodes.size() - 1;
  nodes.reserve(item.nodes.size() + replaced.size() * extra);
  nodes.append(item.nodes.data(), item.nodes.size());
  for (Node& n : nodes) {
    n.begin = shift(n.begin);
    n.end = shift(n.end);
  }
  for (NodeId id : replaced) {
    uint32_t offset = nodes[id].begin;
    // Self tree node k > 0 becomes node k + moved; its root becomes `id`.
    uint32_t moved = nodes.size() - 1;
    auto link = [moved](NodeId k) { return k == kNone ? kNone : k + moved; };
    for (uint32_t k = 1; k <= extra; ++k) {
      Node copy = self_tree.nodes[k];
      copy.begin = copy.begin - self_begin + offset;
      copy.end = copy.end - self_begin + offset;
      copy.first_child = link(copy.first_child);
      copy.next_sibling = link(copy.next_sibling);
      nodes.push_back(copy);
    }
    Node root = self_tree.nodes[0];
    root.begin = root.begin - self_begin + offset;
    root.end = root.end - self_begin + offset;
    root.first_child = link(root.first_child);
    root.next_sibling = nodes[id].next_sibling;
    nodes[id] = root;
  }
}

}  // namespace

bool replace_self_in_tree(NodeRef node, TokenRange self_ty, TokenBuffer& out, Tree& tree) {
  tree.nodes.clear();
  if (!node.valid()) return false;
  syntax::Edits edits;
  ReplaceReceiver rr(self_ty, edits);
  rr.visit(node);
  uint32_t first = out.size();
  edits.apply(node.tokens(), node.begin(), node.end(), out);
  const Array<NodeId>& replaced = rr.replaced_types();
  // The graft keeps node ids: the item's tree must be just the item.
  if (first != 0 || node.id() != 0 || replaced.size() != edits.count()) return false;
  Result<Tree> self_tree = syntax::parse(self_ty, syntax::Entry::Type);
  if (!self_tree) return false;
  uint32_t length = self_ty.end - self_ty.begin;
  Shift shift(node.tree(), replaced, node.begin(), length);
  if (!shift.ordered(node.tree(), replaced) || shift(node.end()) != out.size()) return false;
  graft(node.tree(), replaced, *self_tree, self_ty.begin, shift, tree);
  return true;
}

}  // namespace zarnik::utils
