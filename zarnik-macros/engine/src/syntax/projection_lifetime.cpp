// Inserting the projection lifetime.
#include "syntax/projection_lifetime.h"

#include "syntax/ast.h"

namespace zarnik::syntax {

// Stores a lifetime's token range for the printer to put first, and builds the outlives predicate,
// such as `Foo<T>: 'pin`.
void insert_lifetime(Generics& generics, TokenRange lifetime) {
  generics.first_lifetime = lifetime;
}

void insert_lifetime_and_bound(Generics& generics, TokenRange lifetime,
                               const Generics& orig_generics, TokenRange orig_ident,
                               TokenBuffer& pred) {
  insert_lifetime(generics, lifetime);
  TokenBuilder b(pred);
  b.append(orig_ident);
  // `orig_generics` must be separate from `generics`, or the new lifetime would be printed among
  // the item's arguments.
  print_type_generics(b, orig_generics);
  b.q(":").append(lifetime);
}

}  // namespace zarnik::syntax
