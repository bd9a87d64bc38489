// The visibility of the projection types.
#include "utils/visibility.h"

#include "tokens/builder.h"

namespace zarnik::utils {

// A plain `pub` narrows to `pub(crate)`, spanned at its first token tree; others, such as
// `pub(super)`, are copied; an invalid `vis` appends nothing.
void determine_visibility(syntax::ast::Visibility vis, TokenBuffer& out) {
  if (!vis.valid()) return;
  if (vis.is_plain_pub()) {
    TokenBuilder b(out, vis.tokens().tree_span(vis.node().begin()));
    b.q("pub(crate)");
    return;
  }
  out.append(vis.tokens(), vis.node().begin(), vis.node().end());
}

}  // namespace zarnik::utils
