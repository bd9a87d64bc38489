// Re-spanning a whole syntax node: print it, give every top-level token one
// span, parse it back as the same kind of node. The engine re-spans tokens
// directly; tests use this to build re-spanned nodes.
#pragma once

#include <memory>

#include "error.h"
#include "syntax/parse.h"
#include "syntax/tree.h"
#include "tokens/token.h"
#include "utils/respan.h"

namespace zarnik::utils {

// A node re-spanned and parsed back: `tokens` owns what `tree` refers to.
struct RespannedNode {
  std::unique_ptr<TokenBuffer> tokens;
  syntax::Tree tree;
  syntax::NodeRef node() const { return tree.root(); }
};

// Prints `node`, re-spans the tokens with `respan_tokens` and parses them
// back as the same kind of node (`entry` says how; see `entry_for`). The
// re-parse of a printed node cannot fail for a well-formed tree, so a
// failure is an internal error.
Result<RespannedNode> respan(syntax::NodeRef node, SpanId span, syntax::Entry entry);
Result<RespannedNode> respan(syntax::NodeRef node, SpanId span);

// The parser entry that reads a node of kind `kind` back, when there is one.
bool entry_for(syntax::NodeKind kind, syntax::Entry& entry);

}  // namespace zarnik::utils
