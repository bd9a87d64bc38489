// Naming and inserting the projection lifetime.
#include "utils/lifetimes.h"

#include "syntax/ast.h"

namespace zarnik::utils {

void insert_lifetime(syntax::Generics& generics, TokenRange lifetime) {
  generics.first_lifetime = lifetime;
}

void insert_lifetime_and_bound(syntax::Generics& generics, TokenRange lifetime,
                               const syntax::Generics& orig_generics, TokenRange orig_ident,
                               TokenBuffer& pred) {
  insert_lifetime(generics, lifetime);
  TokenBuilder b(pred);
  b.append(orig_ident);
  syntax::print_type_generics(b, orig_generics);
  b.q(":").append(lifetime);
}

}  // namespace zarnik::utils
