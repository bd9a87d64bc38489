// The visitor's dispatch and the edit list.
#include "syntax/visitor.h"

namespace zarnik::syntax {

namespace {

Walk visit_one(Visitor& v, NodeRef node) {
  switch (node.kind()) {
#define NODE(kind, category) \
  case NodeKind::kind:       \
    return v.visit_##kind(node);
#include "syntax/node_kinds.def"
#undef NODE
    case NodeKind::Count:
      break;
  }
  return Walk::Skip;
}

// The walk keeps its own stack: a chain like `a + a + ... + a` is one node
// deeper per operator, far deeper than recursion could go safely. With
// `marked_before`, a node without a marked token is skipped.
void walk_nodes(Visitor& v, NodeRef node, const uint32_t* marked_before, uint32_t base) {
  Array<NodeRef> stack;
  stack.push_back(node);
  while (!stack.empty()) {
    NodeRef n = stack.back();
    stack.pop_back();
    if (marked_before != nullptr &&
        marked_before[n.end() - base] == marked_before[n.begin() - base]) {
      continue;
    }
    if (visit_one(v, n) != Walk::Children) continue;
    // Push the children, then reverse them in place: the first is on top.
    uint32_t first = stack.size();
    for (NodeRef c = n.first_child(); c.valid(); c = c.next_sibling()) stack.push_back(c);
    for (uint32_t lo = first, hi = stack.size(); hi > lo + 1; ++lo, --hi) {
      NodeRef t = stack[lo];
      stack[lo] = stack[hi - 1];
      stack[hi - 1] = t;
    }
  }
}

}  // namespace

void walk(Visitor& v, NodeRef node) { walk_nodes(v, node, nullptr, 0); }

void walk_marked(Visitor& v, NodeRef node, const Array<uint32_t>& marked_before) {
  walk_nodes(v, node, marked_before.data(), node.begin());
}

void Edits::close_last() {
  if (!edits_.empty() && edits_.back().new_end == kNone) edits_.back().new_end = pool_.size();
}

TokenBuilder Edits::replace(uint32_t begin, uint32_t end, SpanId span) {
  close_last();
  edits_.push_back(Edit{begin, end, pool_.size(), kNone});
  return TokenBuilder(pool_, span);
}

void Edits::rename(uint32_t token, Text text, SpanId span) {
  replace(token, token + 1, span).ident(text);
}

void Edits::apply(const TokenBuffer& source, uint32_t begin, uint32_t end, TokenBuffer& out,
                  Array<Placed>* placed) {
  close_last();
  // Edits are recorded nearly in source order: an insertion sort (stable,
  // so of two edits at one place the first recorded wins) is about free.
  Array<Edit> sorted;
  for (const Edit& e : edits_) {
    if (e.begin < begin || e.end > end) continue;
    uint32_t i = sorted.size();
    sorted.push_back(e);
    for (; i > 0 && sorted[i - 1].begin > e.begin; --i) sorted[i] = sorted[i - 1];
    sorted[i] = e;
  }
  uint32_t at = begin;
  for (const Edit& e : sorted) {
    if (e.begin < at) continue;  // inside an earlier replacement
    out.append(source, at, e.begin);
    uint32_t new_begin = out.size();
    out.append(pool_, e.new_begin, e.new_end);
    if (placed != nullptr) placed->push_back(Placed{e.begin, e.end, new_begin, out.size()});
    at = e.end;
  }
  out.append(source, at, end);
}

}  // namespace zarnik::syntax
