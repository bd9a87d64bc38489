// The visibility of the projection types.
#include "syntax/projection_visibility.h"

#include "tokens/builder.h"

namespace zarnik::syntax {

void determine_visibility(ast::Visibility vis, TokenBuffer& out) {
  if (!vis.valid()) return;
  uint32_t pub = vis.pub_token();  // also `pub` from a macro's `$v:vis`
  if (pub != kNone) {
    TokenBuilder b(out, vis.tokens().tree_span(pub));
    b.q("pub(crate)");
    return;
  }
  out.append(vis.tokens(), vis.node().begin(), vis.node().end());
}

}  // namespace zarnik::syntax
