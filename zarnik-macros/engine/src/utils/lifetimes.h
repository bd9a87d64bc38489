// The projection lifetime: choosing a name that no lifetime of the item
// starts with, putting it first in the item's generics, and the predicate
// that ties the item type to it.
#pragma once

#include "syntax/printer.h"
#include "tokens/builder.h"

namespace zarnik::utils {

// Lengthens `lifetime_name` (e.g. "'pin") with `_` while some lifetime that
// the tokens `item` declare or use starts with it: `'pin` and `'pinned` give
// `'pin_`, `'pin_x` gives `'pin__`. A field's own binder counts too: in
// `f: for<'pin> fn(&'pin u8)` it would shadow the projection's `'pin`.
void determine_lifetime_name(String& lifetime_name, TokenRange item);

// Makes `lifetime` the first parameter of `generics` (printing adds the
// `<`, `>` and comma it needs).
void insert_lifetime(syntax::Generics& generics, TokenRange lifetime);

// Inserts `lifetime` into `generics` and appends to `pred` the predicate
// "«orig_ident» «orig_generics»: «lifetime»" (the item type outlives the
// projection lifetime), `orig_generics` printed in type form.
void insert_lifetime_and_bound(syntax::Generics& generics, TokenRange lifetime,
                               const syntax::Generics& orig_generics, TokenRange orig_ident,
                               TokenBuffer& pred);

}  // namespace zarnik::utils
