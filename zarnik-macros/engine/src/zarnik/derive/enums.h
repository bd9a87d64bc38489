// Expanding an enum: the projection enums the user named, and the methods
// that return them.
#pragma once

#include "error.h"
#include "zarnik/derive/context.h"
#include "zarnik/derive/output.h"

namespace zarnik::projection {

// `variants` is the enum's VariantList node (its braces and variants).
Status parse_enum(const Context& cx, syntax::NodeRef variants, SpanTable& spans,
                  GenerateTokens& generate);

}  // namespace zarnik::projection
