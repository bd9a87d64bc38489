// The `Unpin` implementation of the annotated type: conditional on the
// types of the pinned fields, deferred to the user's `UnsafeUnpin`, or
// impossible (`!Unpin`).
#pragma once

#include "tokens/token.h"
#include "zarnik/derive/context.h"

namespace zarnik::projection {

// Appends the implementation for `cx.unpin_impl`; `pinned_types` are the
// types of the pinned fields, in field order. Derived spans go to `spans`.
void make_unpin_impl(const Context& cx, const Array<TokenRange>& pinned_types, SpanTable& spans,
                     TokenBuffer& out);

}  // namespace zarnik::projection
