// Expanding a struct: its projection types, the method bodies and the
// packed check, collected into the output.
#pragma once

#include "error.h"
#include "zarnik/derive/context.h"
#include "zarnik/derive/output.h"

namespace zarnik::projection {

// `fields` is the struct's NamedFields or TupleFields node, invalid for a
// unit struct. Nothing reaches `generate` unless every check passes.
Status parse_struct(const Context& cx, syntax::NodeRef fields, SpanTable& spans,
                    GenerateTokens& generate);

}  // namespace zarnik::projection
