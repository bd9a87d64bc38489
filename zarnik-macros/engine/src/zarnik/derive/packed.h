// Refusing packed representations: `#[repr(packed)]` among the item's
// attributes is an error. A struct packed in a way the scan cannot see
// still fails to compile: its `project` and `project_ref` bind a reference
// to every field, and a reference to a field of a packed struct is error
// E0793 in every compiler zarnik supports.
#pragma once

#include "error.h"
#include "zarnik/derive/context.h"

namespace zarnik::projection {

Status ensure_not_packed(const Context& cx);

}  // namespace zarnik::projection
