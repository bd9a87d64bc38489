// Attribute lookup shared by the front end, the derive and the pinned-drop
// attribute. An attribute list is the Attr children of a node (an item, a
// field, a variant, an impl block, or the root of a parsed attribute list).
#pragma once

#include "error.h"
#include "syntax/tree.h"

namespace zarnik::syntax {

struct SliceExt {
  // The first attribute whose path is exactly the identifier `name`.
  static NodeRef find(NodeRef owner, Text name);
  // The position (among the owner's attributes, from 0) of the one bare
  // attribute named exactly `name`, or kNone. A second one is "duplicate
  // #[name] attribute"; arguments are "unexpected token in attribute".
  static Result<uint32_t> position_exact(NodeRef owner, Text name);
};

}  // namespace zarnik::syntax
