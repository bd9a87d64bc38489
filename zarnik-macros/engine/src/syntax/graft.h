// The tree of a rewritten node, made from the node's own tree instead of
// parsing all of the new tokens: where the rewrite changed a node's tokens,
// the new tokens of that node alone are parsed (or a tree of the same
// tokens is copied); every other node only moves.
#pragma once

#include "error.h"
#include "syntax/tree.h"
#include "syntax/visitor.h"

namespace zarnik::syntax {

// A node whose tokens a rewrite changed.
struct Graft {
  NodeId node;
  // A tree of the node's new tokens as they stand elsewhere (the same type
  // pasted for every `Self`, say), copied instead of parsed; or null: the
  // new tokens are parsed as the grammar reads them where they stand.
  const Tree* copy = nullptr;
};

// Appends the tokens of `root`, the root of its tree, to `out` with `edits`
// applied, and returns the tree that parsing them would give, which refers
// to `out`. Each graft's node gets the tree of its new tokens (as the node
// the grammar reads them in: a const argument for its path, a fn pointer
// type for a parameter's name); a graft inside another is part of it. An
// edit outside every graft must leave the nodes as they are: it renames a
// token, or rewrites the contents of a DelimArgs. A graft's node may be a
// type; a PathExpr; a PathPat or IdentPat; the Path of a PathExpr,
// PathPat, PathType, StructExpr, StructPat or TupleStructPat. Fails as
// parsing the new tokens would, or when a graft's node is none of those.
Result<Tree> graft(NodeRef root, Edits& edits, const Array<Graft>& grafts, TokenBuffer& out);

}  // namespace zarnik::syntax
