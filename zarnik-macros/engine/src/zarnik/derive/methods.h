// The inherent impl with the projection methods `project`, `project_ref`
// and `project_replace` around bodies that the struct or enum expansion
// builds.
#pragma once

#include "tokens/token.h"
#include "zarnik/derive/context.h"

namespace zarnik::projection {

// Appends "impl «generics» «Ident» «ty_generics» «where» { «methods» }". A
// struct gets `project` and `project_ref` always and `project_replace` when
// asked for (and `project_replace_body` is given); an enum only the
// methods whose projection type the user named.
// `unpinned_tail` is the struct's last field type when the owned projection
// holds it by value (empty for an enum, whose fields are all sized).
void make_proj_impl(const Context& cx, const TokenBuffer& project_body,
                    const TokenBuffer& project_ref_body, const TokenBuffer* project_replace_body,
                    TokenRange unpinned_tail, TokenBuffer& out);

// With `project_replace`, which moves the value: a never-called function
// that returns the struct, under the argument's span, so that a struct that
// may be unsized gets one error, there (an enum is always sized).
void make_sized_check(const Context& cx, TokenBuffer& out);

}  // namespace zarnik::projection
