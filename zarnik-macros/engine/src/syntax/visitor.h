// A mutable visitor over a syntax tree: one hook per node kind, called before
// the node's children; a hook that returns Walk::Skip keeps the walk out of
// the node. Trees are not changed directly: a hook records replacements of
// token ranges in Edits, and `Edits::apply` prints a range with them
// applied, which gives the changed node (graft.h makes its tree).
#pragma once

#include "syntax/tree.h"
#include "tokens/builder.h"

namespace zarnik::syntax {

enum class Walk : uint8_t { Children, Skip };

class Visitor {
 public:
  virtual ~Visitor() = default;
#define NODE(kind, category) \
  virtual Walk visit_##kind(NodeRef) { return Walk::Children; }
#include "syntax/node_kinds.def"
#undef NODE
};

// Calls the hook of `node`, then walks its children in source order.
void walk(Visitor& visitor, NodeRef node);
// walk, skipping every node without a marked token: `marked_before[i]` is
// the number of marked tokens before token `node.begin() + i`, up to
// `node.end()`.
void walk_marked(Visitor& visitor, NodeRef node, const Array<uint32_t>& marked_before);

// Replacements of token ranges of one buffer. Replacements must not overlap;
// one that lies inside another is dropped with it.
class Edits {
 public:
  // Starts the replacement of tokens [begin, end); build the new tokens with
  // the returned builder, until the next call.
  TokenBuilder replace(uint32_t begin, uint32_t end, SpanId span = kCallSite);
  // Replaces one token by an identifier with the given text and span.
  void rename(uint32_t token, Text text, SpanId span);

  // Where an applied replacement went: source tokens [begin, end) became
  // tokens [new_begin, new_end) of the output.
  struct Placed {
    uint32_t begin, end, new_begin, new_end;
  };
  // Appends tokens [begin, end) of `source` to `out` with the replacements
  // applied; `placed`, when given, gets where each went, in source order.
  void apply(const TokenBuffer& source, uint32_t begin, uint32_t end, TokenBuffer& out,
             Array<Placed>* placed = nullptr);

 private:
  struct Edit {
    uint32_t begin, end;          // replaced range in the source
    uint32_t new_begin, new_end;  // replacement in pool_ (new_end set lazily)
  };
  void close_last();
  TokenBuffer pool_;
  Array<Edit> edits_;
};

}  // namespace zarnik::syntax
