// Re-spanning tokens and whole syntax nodes: print a node, give every
// top-level token one span, parse it back as the same kind of node. The
// engine re-spans tokens as it copies them (`append_respanned`); tests use
// these to build re-spanned inputs.
#pragma once

#include <memory>

#include "error.h"
#include "syntax/parse.h"
#include "syntax/tree.h"
#include "tokens/token.h"

namespace zarnik::utils {

// Appends tokens [begin, end) of `tokens` to `out`, giving every top-level
// token tree `span`: a leaf takes it as its own span, a group as the span of
// its delimiters, and the tokens inside a group keep theirs.
void respan_tokens(const TokenBuffer& tokens, uint32_t begin, uint32_t end, SpanId span,
                   TokenBuffer& out);
inline void respan_tokens(TokenRange tokens, SpanId span, TokenBuffer& out) {
  respan_tokens(*tokens.buffer, tokens.begin, tokens.end, span, out);
}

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
