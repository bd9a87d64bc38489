// Rewriting `Self` and `self` so that code moved out of an impl (or built
// from an item's fields) no longer depends on them: `Self` becomes the
// concrete self type and a lone `self` becomes `__self`, in the syntax tree
// and inside the tokens of macro invocations without `fn`.
#pragma once

#include "syntax/tree.h"
#include "syntax/visitor.h"
#include "tokens/token.h"

namespace zarnik::utils {

class ReplaceReceiver {
 public:
  // `self_ty` is the tokens of the self type, a path type such as `Foo<'a, T>`.
  ReplaceReceiver(TokenRange self_ty, syntax::Edits& edits);

  // Records the rewrite of the subtree at `node` in the edits.
  void visit(syntax::NodeRef node);

  // The self type re-spanned: every top-level token carries `span`.
  void self_ty(TokenBuilder& out, SpanId span) const;

 private:
  TokenRange self_ty_;
  syntax::Edits& edits_;
};

// Appends the tokens of `node` to `out` with `Self` and `self` rewritten.
void replace_self(syntax::NodeRef node, TokenRange self_ty, TokenBuffer& out);

}  // namespace zarnik::utils
