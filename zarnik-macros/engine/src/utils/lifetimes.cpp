// Naming and inserting the projection lifetime.
#include "utils/lifetimes.h"

#include "syntax/ast.h"
#include "syntax/visitor.h"

namespace zarnik::utils {

namespace {

using syntax::NodeKind;
using syntax::NodeRef;

// Collects the names of the lifetime parameters declared in what it walks,
// `for<...>` binders included ("'a" for `'a: 'b`).
class CollectLifetimes : public syntax::Visitor {
 public:
  // The names without their `'` (and without the `r#` of `'r#a`, which is
  // `'a`).
  Array<Text> names;

  syntax::Walk visit_LifetimeParam(NodeRef param) override {
    // `'a`, or `None['a]` from a macro's `$l:lifetime`.
    syntax::ast::Lifetime lt(param.child(NodeKind::Lifetime));
    uint32_t ident = lt.ident();
    if (ident != kNone) names.push_back(syntax::ast::plain_name(lt.tokens().text_of(ident)));
    return syntax::Walk::Children;
  }
};

}  // namespace

void determine_lifetime_name(String& lifetime_name, const syntax::Generics& generics) {
  CollectLifetimes collect;
  if (generics.params.valid()) syntax::walk(collect, generics.params.node());
  if (generics.where_clause.valid()) syntax::walk(collect, generics.where_clause.node());
  for (;;) {
    bool taken = false;
    // A declared lifetime that begins with the name (both without `'`).
    Text wanted = Text(lifetime_name).substr(1);
    for (Text name : collect.names) {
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
