// The visitor's dispatch and the edit list.
#include "syntax/visitor.h"

#include <algorithm>

namespace zarnik::syntax {

namespace {

Walk visit_one(Visitor& v, NodeRef node) {
  switch (node.kind()) {
#define NODE(kind)     \
  case NodeKind::kind: \
    return v.visit_##kind(node);
#include "syntax/node_kinds.def"
#undef NODE
    case NodeKind::Count:
      break;
  }
  return Walk::Skip;
}

}  // namespace

// The walk keeps its own stack: a chain like `a + a + ... + a` is one node
// deeper per operator, far deeper than recursion could go safely.
void walk(Visitor& v, NodeRef node) {
  std::vector<NodeRef> stack{node};
  std::vector<NodeRef> kids;
  while (!stack.empty()) {
    NodeRef n = stack.back();
    stack.pop_back();
    if (visit_one(v, n) != Walk::Children) continue;
    kids.clear();
    for (NodeRef c = n.first_child(); c.valid(); c = c.next_sibling()) kids.push_back(c);
    stack.insert(stack.end(), kids.rbegin(), kids.rend());
  }
}

void walk_children(Visitor& v, NodeRef node) {
  for (NodeRef c = node.first_child(); c.valid(); c = c.next_sibling()) walk(v, c);
}

void Edits::close_last() {
  if (!edits_.empty() && edits_.back().new_end == kNone) edits_.back().new_end = pool_.size();
}

TokenBuilder Edits::replace(uint32_t begin, uint32_t end, SpanId span) {
  close_last();
  edits_.push_back(Edit{begin, end, pool_.size(), kNone});
  return TokenBuilder(pool_, span);
}

void Edits::rename(uint32_t token, std::string_view text, SpanId span) {
  replace(token, token + 1, span).ident(text);
}

void Edits::apply(const TokenBuffer& source, uint32_t begin, uint32_t end, TokenBuffer& out) {
  close_last();
  std::vector<Edit> sorted;
  for (const Edit& e : edits_) {
    if (e.begin >= begin && e.end <= end) sorted.push_back(e);
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
  uint32_t at = begin;
  for (const Edit& e : sorted) {
    if (e.begin < at) continue;  // inside an earlier replacement
    out.append(source, at, e.begin);
    out.append(pool_, e.new_begin, e.new_end);
    at = e.end;
  }
  out.append(source, at, end);
}

}  // namespace zarnik::syntax
