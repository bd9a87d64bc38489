// The doc text of the generated items that the item's documentation shows:
// when the type is `Unpin`, and what the projection types and methods are.
#pragma once

#include "tokens/builder.h"
#include "zarnik/derive/context.h"

namespace zarnik::projection {

// Whether the generated items get doc text: those of an item with a
// visibility, whose documentation a reader sees. A private item's stay
// bare, as they cost output tokens for every expansion.
bool docs_wanted(const Context& cx);

// The literals of the `Unpin` impl's doc text (its source, quotes
// included): "`Foo<T>` is `Unpin` when `A` and `B` are.", each pinned field
// type named once, "always" for a type without pinned fields; or "where its
// `UnsafeUnpin` implementation applies".
String docs_unpin_when(const Context& cx, const Array<TokenRange>& pinned_types);
String docs_unpin_unsafe(const Context& cx);
// "#[doc = «literal»]"
void docs_for_unpin(TokenBuilder& b, const String& literal);

// Appends the doc attribute of a projection type that the user named (an
// unnamed one is hidden in the expansion's block), when `docs_wanted`.
void docs_for_projection_type(const Context& cx, Projection projection, Mutability mutability,
                              TokenBuffer& out);

// Appends the doc attribute of `project` or `project_ref` (by `mutability`),
// when `docs_wanted`.
void docs_for_projection_method(TokenBuilder& b, const Context& cx, Mutability mutability);
// The same for `project_replace`.
void docs_for_replace_method(TokenBuilder& b, const Context& cx);

}  // namespace zarnik::projection
