// Names the compiler rejects as declared twice: a field name in one field
// set, a variant name in one enum.
#pragma once

#include "syntax/tree.h"

namespace zarnik::projection {

// Whether the struct or enum `item` declares a field name twice in one set
// of named fields, or a variant name twice. The compiler reports that item
// itself; code generated from it would only repeat the error.
bool has_duplicate_names(syntax::NodeRef item);

}  // namespace zarnik::projection
