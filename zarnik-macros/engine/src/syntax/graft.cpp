// Grafting: the old nodes move by what the edits before them added, and
// each grafted node becomes the root of its new subtree, whose other nodes
// go at the end. The old nodes inside a grafted node stay behind,
// unreachable. A node's new tokens are parsed by the production that read
// it in its parent, so that the subtree is the one a parse of all the
// tokens would give.
#include "syntax/graft.h"

#include "syntax/parse.h"

namespace zarnik::syntax {

namespace {

// Where each boundary between two old tokens of [begin, end] went in the
// output: entry i is the boundary before old token begin + i, moved by the
// edits that end at or before it. One entry per token, not a search per
// node: a tree has about as many nodes as tokens, and two boundaries each.
Array<uint32_t> graft_boundaries(const Array<Edits::Placed>& placed, uint32_t begin, uint32_t end,
                                 uint32_t first) {
  Array<uint32_t> to;
  to.reserve(end - begin + 1);
  int64_t delta = int64_t(first) - begin;
  uint32_t k = 0;
  for (uint32_t i = begin; i <= end; ++i) {
    for (; k < placed.size() && placed[k].end <= i; ++k) {
      delta += int64_t(placed[k].new_end - placed[k].new_begin) - (placed[k].end - placed[k].begin);
    }
    to.push_back(static_cast<uint32_t>(i + delta));
  }
  return to;
}

// Whether graft a comes before graft b: by source order, the outer first.
bool graft_before(const Array<Node>& nodes, const Graft& a, const Graft& b) {
  const Node& x = nodes[a.node];
  const Node& y = nodes[b.node];
  return x.begin < y.begin || (x.begin == y.begin && x.end >= y.end);
}

// The grafts in that order. Walks record them so: the sort is a check.
Array<Graft> graft_sorted(const Array<Node>& nodes, const Array<Graft>& grafts) {
  Array<Graft> sorted;
  for (const Graft& g : grafts) {
    uint32_t i = sorted.size();
    sorted.push_back(g);
    for (; i > 0 && !graft_before(nodes, sorted[i - 1], g); --i) sorted[i] = sorted[i - 1];
    sorted[i] = g;
  }
  return sorted;
}

// Each node's parent, kNone for the root.
Array<NodeId> graft_parents(const Array<Node>& nodes) {
  Array<NodeId> parents(nodes.size(), kNone);
  for (NodeId id = 0; id < nodes.size(); ++id) {
    for (NodeId c = nodes[id].first_child; c != kNone; c = nodes[c].next_sibling) parents[c] = id;
  }
  return parents;
}

// How a grafted node's new tokens are parsed where it stands: the node the
// production makes (the node or its parent), the production, and how far
// the grammar may look ahead.
struct GraftReading {
  NodeId node;
  Entry entry;
  bool looks_ahead = false;
};

bool graft_is_expr_path_owner(NodeKind k) {
  return k == NodeKind::PathExpr || k == NodeKind::StructExpr || k == NodeKind::PathPat ||
         k == NodeKind::StructPat || k == NodeKind::TupleStructPat;
}

// Types parse the same wherever they stand (their new tokens hold no `+`
// a bound list would take), but an impl's trait is read as a path; an
// operand path parses the same, but a const argument only takes a plain
// path; whether a pattern word binds or names depends on what follows
// (`S..=x`), a range's end is always a path, and a fn pointer's parameter
// has a pattern only when it is one word.
bool graft_reading(const Array<Node>& nodes, const Array<NodeId>& parents, NodeId id,
                   GraftReading& out) {
  NodeKind kind = nodes[id].kind;
  NodeId parent = parents[id];
  NodeKind parent_kind = parent == kNone ? NodeKind::Count : nodes[parent].kind;
  out = GraftReading{id, Entry::Type};
  switch (category_of(kind)) {
    case NodeCategory::Type:
      return parent_kind != NodeKind::TraitRef;
    case NodeCategory::Expr:
      if (kind != NodeKind::PathExpr) return false;
      if (parent_kind == NodeKind::ConstArg) {
        out = GraftReading{parent, Entry::ConstArg};
      } else {
        out.entry = Entry::Expr;
      }
      return true;
    case NodeCategory::Pattern:
      if (kind != NodeKind::PathPat && kind != NodeKind::IdentPat) return false;
      if (parent_kind == NodeKind::Param) {
        // A fn pointer's parameter is named only by a word before `:`:
        // the pointer type, which parses the same anywhere, says.
        NodeId list = parents[parent];
        NodeId owner = list == kNone ? kNone : parents[list];
        if (owner != kNone && nodes[owner].kind == NodeKind::FnPtrType) {
          out = GraftReading{owner, Entry::Type};
          return true;
        }
      }
      if (parent_kind == NodeKind::RangePat && nodes[id].begin != nodes[parent].begin) {
        out.entry = Entry::RangeEnd;
      } else {
        out.entry = Entry::PatternNoRange;
        out.looks_ahead = true;
      }
      return true;
    default:
      break;
  }
  if (kind != NodeKind::Path) return false;
  if (graft_is_expr_path_owner(parent_kind)) {
    out.entry = Entry::ExprPath;
    return true;
  }
  out.entry = Entry::Path;
  return parent_kind == NodeKind::PathType;
}

// The end of the level that token `from` is in, looking no further than
// `cap`: a look-ahead past a parent's end never decides its child.
uint32_t graft_level_end(const TokenBuffer& t, uint32_t from, uint32_t cap) {
  uint32_t i = from;
  while (i < cap && t[i].kind != TokenKind::Close) i = t.tree_end(i);
  return i < cap ? i : cap;
}

// Puts `sub` in place of node `id`: its root takes the slot (and keeps the
// old node's next sibling), its other nodes go at the end, every range
// moved by `offset` tokens.
void graft_splice(Array<Node>& nodes, NodeId id, const Tree& sub, int64_t offset) {
  uint32_t moved = nodes.size() - 1;  // sub's node k > 0 becomes node k + moved
  auto link = [moved](NodeId k) { return k == kNone ? kNone : k + moved; };
  auto place = [&](Node n) {
    n.begin = static_cast<uint32_t>(n.begin + offset);
    n.end = static_cast<uint32_t>(n.end + offset);
    n.first_child = link(n.first_child);
    n.next_sibling = link(n.next_sibling);
    return n;
  };
  for (uint32_t k = 1; k < sub.nodes.size(); ++k) nodes.push_back(place(sub.nodes[k]));
  Node root = place(sub.nodes[0]);
  root.next_sibling = nodes[id].next_sibling;
  nodes[id] = root;
}

}  // namespace

Result<Tree> graft(NodeRef root, Edits& edits, const Array<Graft>& grafts, TokenBuffer& out) {
  const Tree& old = root.tree();
  if (root.id() != 0) return Error::at(kCallSite, "a graft starts at the root of a tree");
  uint32_t first = out.size();
  Array<Edits::Placed> placed;
  edits.apply(root.tokens(), root.begin(), root.end(), out, &placed);
  Tree tree(out);
  Array<Node>& nodes = tree.nodes;
  nodes.reserve(old.nodes.size() + 8 * grafts.size());
  nodes.append(old.nodes.data(), old.nodes.size());
  // The old nodes move by the edits before them, and by where the tokens
  // now start.
  if (!placed.empty() || first != root.begin()) {
    Array<uint32_t> to = graft_boundaries(placed, root.begin(), root.end(), first);
    const uint32_t* at = to.data();
    uint32_t base = root.begin();
    for (Node& n : nodes) {
      n.begin = at[n.begin - base];
      n.end = at[n.end - base];
    }
  }
  if (grafts.empty()) return tree;

  Array<Graft> sorted;
  for (uint32_t k = 1; k < grafts.size() && sorted.empty(); ++k) {
    if (!graft_before(old.nodes, grafts[k - 1], grafts[k]))
      sorted = graft_sorted(old.nodes, grafts);
  }
  const Array<Graft>& in_order = sorted.empty() ? grafts : sorted;
  Array<NodeId> parents;
  uint32_t covered = 0;  // old tokens before it have their new tree
  for (const Graft& g : in_order) {
    // A graft inside one done (or inside the node one was read as) is part of it.
    if (old.nodes[g.node].begin < covered) continue;
    covered = old.nodes[g.node].end;
    uint32_t begin = nodes[g.node].begin, end = nodes[g.node].end;
    if (g.copy != nullptr && !g.copy->nodes.empty()) {
      const Node& copy_root = g.copy->nodes[0];
      if (copy_root.end - copy_root.begin == end - begin) {
        graft_splice(nodes, g.node, *g.copy, int64_t(begin) - copy_root.begin);
        continue;
      }
    }
    if (parents.empty()) parents = graft_parents(old.nodes);
    GraftReading reading;
    if (!graft_reading(old.nodes, parents, g.node, reading)) {
      return Error::at(kCallSite, "no production reads the rewritten node where it stands");
    }
    covered = old.nodes[reading.node].end;
    begin = nodes[reading.node].begin;
    end = nodes[reading.node].end;
    uint32_t limit = end;
    if (reading.looks_ahead) {
      NodeId parent = parents[reading.node];
      limit = graft_level_end(out, end, parent == kNone ? end : nodes[parent].end);
    }
    Result<Tree> sub = parse_in_place(out, begin, end, limit, reading.entry);
    if (!sub) return sub.error();
    graft_splice(nodes, reading.node, *sub, 0);
  }
  return tree;
}

}  // namespace zarnik::syntax
