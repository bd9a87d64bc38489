// The `Drop` side of the annotated type: without `PinnedDrop`, a guard that
// makes a user-written `Drop` impl conflict; with it, the `Drop` impl that
// pins `self` and calls the user's `PinnedDrop::drop`.
#pragma once

#include "tokens/token.h"
#include "zarnik/derive/context.h"

namespace zarnik::projection {

void make_drop_impl(const Context& cx, TokenBuffer& out);

}  // namespace zarnik::projection
