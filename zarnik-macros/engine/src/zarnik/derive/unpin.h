// The `Unpin` implementation of the annotated type: conditional on the
// pinned fields (through an auxiliary struct holding one field per pinned
// field), deferred to the user's `UnsafeUnpin`, or impossible (`!Unpin`).
#pragma once

#include "tokens/token.h"
#include "zarnik/derive/context.h"

namespace zarnik::projection {

// Appends the implementation for `cx.unpin_impl`; reads `cx.pinned_fields`,
// which the field walk has filled. Derived spans go to `spans`.
void make_unpin_impl(const Context& cx, SpanTable& spans, TokenBuffer& out);

}  // namespace zarnik::projection
