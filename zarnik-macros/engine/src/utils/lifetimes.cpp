// Naming and inserting the projection lifetime.
#include "utils/lifetimes.h"

#include "syntax/ast.h"

namespace zarnik::utils {

void determine_lifetime_name(String& lifetime_name, TokenRange item) {
  // The names without their `'`.
  Array<Text> names;
  const TokenBuffer& tokens = *item.buffer;
  for (uint32_t i = item.begin; i + 1 < item.end; ++i) {
    if (tokens.is_punct(i, '\'') && tokens[i + 1].kind == TokenKind::Ident) {
      names.push_back(tokens.text_of(i + 1));
    }
  }
  for (;;) {
    bool taken = false;
    Text wanted = Text(lifetime_name).substr(1);
    for (Text name : names) {
      if (name.starts_with(wanted)) {
        taken = true;
        break;
      }
    }
    if (!taken) return;
    lifetime_name += '_';
  }
}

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
