// The projection lifetime (named by FreshNames::lifetime): putting it first
// in the item's generics, and the predicate that ties the item type to it.
#pragma once

#include "syntax/printer.h"
#include "tokens/builder.h"

namespace zarnik::syntax {

// Makes `lifetime` the first parameter of `generics` (printing adds the
// `<`, `>` and comma it needs).
void insert_lifetime(Generics& generics, TokenRange lifetime);

// Inserts `lifetime` into `generics` and appends to `pred` the predicate
// "«orig_ident» «orig_generics»: «lifetime»" (the item type outlives the
// projection lifetime), `orig_generics` printed in type form.
void insert_lifetime_and_bound(Generics& generics, TokenRange lifetime,
                               const Generics& orig_generics, TokenRange orig_ident,
                               TokenBuffer& pred);

}  // namespace zarnik::syntax
