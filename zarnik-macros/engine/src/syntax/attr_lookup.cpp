// Attribute lookup.
#include "syntax/attr_lookup.h"

#include "syntax/ast.h"

namespace zarnik::syntax {

NodeRef SliceExt::find(NodeRef owner, Text name) {
  for (NodeRef c : children(owner)) {
    if (c.is(NodeKind::Attr) && ast::Attr(c).path().is_ident(name)) return c;
  }
  return NodeRef();
}

Result<uint32_t> SliceExt::position_exact(NodeRef owner, Text name) {
  uint32_t position = 0, found = kNone;
  for (NodeRef c : children(owner)) {
    if (!c.is(NodeKind::Attr)) continue;
    ast::Attr attr(c);
    if (attr.path().is_ident(name)) {
      // Duplicates are tested first, yet this is reached only after a bare first match: `#[pin(x)]
      // #[pin]` already fails on the `(` of the first.
      if (found != kNone) {
        return Error::spanned(c.range(), "duplicate #[" + name + "] attribute");
      }
      found = position;
      if (attr.is_list()) {
        return Error::at(c.tokens()[attr.args().begin()].span, "unexpected token in attribute");
      }
      if (attr.is_name_value()) {
        uint32_t eq = c.own_token("=");
        return Error::at(c.tokens().tree_span(eq), "unexpected token in attribute");
      }
    }
    // Attributes of other names count too, other children do not: in `#[a] #[pin] f: T` the result
    // for `pin` is 1.
    ++position;
  }
  return found;
}

}  // namespace zarnik::syntax
