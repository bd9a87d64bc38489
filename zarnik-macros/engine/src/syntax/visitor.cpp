// The visitor's dispatch and the edit list.
#include "syntax/visitor.h"

#include <algorithm>

namespace zarnik::syntax {

void walk(Visitor& v, NodeRef node) {
  Walk w = Walk::Children;
  switch (node.kind()) {
#define NODE(kind)                 \
  case NodeKind::kind:             \
    w = v.visit_##kind(node);      \
    break;
#include "syntax/node_kinds.def"
#undef NODE
    case NodeKind::Count:
      break;
  }
  if (w == Walk::Children) walk_children(v, node);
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
