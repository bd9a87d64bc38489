// Test support: the name of a node kind as node_kinds.def spells it, for tree
// dumps and failure messages.
#pragma once

#include "syntax/tree.h"
#include "tokens/text.h"

namespace zarnik::syntax {

Text kind_name(NodeKind kind);

}  // namespace zarnik::syntax
