// Re-spanning tokens, and a whole syntax node read back.
#include "support/respan_node.h"

#include "macros.h"
#include "syntax/ast.h"
#include "tokens/builder.h"

namespace zarnik::utils {

using syntax::Entry;
using syntax::NodeKind;

// Copies a token range with new spans and, for a whole node, parses the copy back into a tree of
// its own. The shorter respan picks a parser entry from the node's kind through entry_for and
// hands over to the longer one, which copies with respan_tokens, parses the copy and compares the
// root's kind with the original's.
void respan_tokens(const TokenBuffer& tokens, uint32_t begin, uint32_t end, SpanId span,
                   TokenBuffer& out) {
  TokenBuilder(out).append_respanned(tokens, begin, end, span);
}

bool entry_for(NodeKind kind, Entry& entry) {
  switch (kind) {
    case NodeKind::Path:
      entry = Entry::Path;
      return true;
    case NodeKind::Visibility:
      entry = Entry::Visibility;
      return true;
    case NodeKind::MetaList:
      entry = Entry::MetaList;
      return true;
    case NodeKind::GenericParams:
      entry = Entry::Generics;
      return true;
    case NodeKind::WherePred:
      entry = Entry::WherePredicate;
      return true;
    case NodeKind::SourceFile:
      entry = Entry::SourceFile;
      return true;
    default:
      break;
  }
  // These two predicates each cover a family of kinds that share one parser entry, so they come
  // after the exact matches.
  if (syntax::ast::is_type(kind)) {
    entry = Entry::Type;
    return true;
  }
  if (syntax::ast::is_item(kind)) {
    entry = Entry::Item;
    return true;
  }
  return false;
}

Result<RespannedNode> respan(syntax::NodeRef node, SpanId span, Entry entry) {
  if (!node.valid()) return internal_error("respan of a missing node");
  RespannedNode result;
  result.tokens = std::make_unique<TokenBuffer>();
  respan_tokens(node.tokens(), node.begin(), node.end(), span, *result.tokens);
  // The tree refers to this buffer. It lives on the heap behind a unique_ptr, so its address stays
  // the same when the result is moved out.
  const TokenBuffer& tokens = *result.tokens;
  Result<syntax::Tree> tree = syntax::parse(tokens, 0, tokens.size(), entry);
  if (!tree) return internal_error("re-parse of a re-spanned node: " + tree.error().message);
  result.tree = std::move(*tree);
  if (!result.node().is(node.kind())) {
    return internal_error("re-spanned node changed its kind");
  }
  return result;
}

Result<RespannedNode> respan(syntax::NodeRef node, SpanId span) {
  Entry entry = Entry::Type;
  if (!node.valid() || !entry_for(node.kind(), entry)) {
    return internal_error("respan of a node that cannot be parsed back");
  }
  return respan(node, span, entry);
}

}  // namespace zarnik::utils
