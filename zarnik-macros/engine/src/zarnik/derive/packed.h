// Refusing packed representations: `#[repr(packed)]` among the item's
// attributes is an error, and a struct gets a never-called function that
// borrows every field, which does not compile if the struct turns out packed
// anyway (a reference to a field of a packed struct is error E0793 in every
// compiler zarnik supports; the lints that once caught it are gone).
#pragma once

#include "error.h"
#include "tokens/token.h"
#include "zarnik/derive/context.h"

namespace zarnik::projection {

// For a struct, `fields` is its NamedFields or TupleFields (invalid for a
// unit struct); for an enum the scan alone runs and nothing is
// appended. On success the assertion function is appended to `out`. With
// `project_replace`, which moves the value, the function also returns the
// struct, under the argument's span: a struct that may be unsized then
// gets one error, there (an enum is always sized).
Status ensure_not_packed(const Context& cx, syntax::NodeRef fields, TokenBuffer& out);

}  // namespace zarnik::projection
