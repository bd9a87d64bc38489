// Node kind names, from the kind list itself.
#include "support/kind_names.h"

namespace zarnik::syntax {

Text kind_name(NodeKind kind) {
  static constexpr Text kNames[] = {
#define NODE(kind, category) #kind,
#include "syntax/node_kinds.def"
#undef NODE
  };
  return kind < NodeKind::Count ? kNames[static_cast<int>(kind)] : "?";
}

}  // namespace zarnik::syntax
