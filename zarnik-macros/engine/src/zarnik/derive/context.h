// The derive context: one per expansion of the hidden derive, made after
// `Self` was rewritten in the item, read by every generator of the
// projection code. It borrows the parsed item and owns the tokens it makes
// (the projection names, lifetime, visibility and where clause).
#pragma once

#include "error.h"
#include "macros.h"
#include "syntax/ast.h"
#include "syntax/printer.h"
#include "tokens/builder.h"
#include "zarnik/args.h"
#include "zarnik/derive/fresh_names.h"

namespace zarnik::projection {

enum class TypeKind : uint8_t { Enum = 0, Struct = 1 };

// A projection type that borrows the fields (`project`, `project_ref`),
// with the projection lifetime, or that owns them (`project_replace`).
enum class Projection : uint8_t { Borrowed, Owned };

// Whether a borrowing projection is `project` (`&'pin mut`) or `project_ref`.
enum class Mutability : uint8_t { Mut, Shared };

// A parameter list in each form the generators write it, printed once: each
// expansion writes it a dozen times, and a copy of a whole buffer is cheap.
struct PrintedGenerics {
  TokenBuffer decl;  // `<'a, T: Clone = u8>`
  TokenBuffer impl;  // `<'a, T: Clone>`
  TokenBuffer type;  // `<'a, T>`

  void print(const syntax::Generics& g);
  // `g` is `item`'s generics with a lifetime first: `<'pin, 'a, T>` is
  // `item`'s list with the lifetime and a comma after its `<`.
  void print_with_lifetime(const syntax::Generics& g, const PrintedGenerics& item);
};

// The item being derived, as parsed (after the `Self` rewrite).
struct OrigType {
  syntax::NodeRef item;  // the Struct or Enum node; its Attr children are the attributes
  syntax::ast::Visibility vis;
  uint32_t ident = kNone;     // token of the item's name
  syntax::Generics generics;  // its parameters and where clause, without the projection lifetime
  PrintedGenerics printed;    // `generics`

  const TokenBuffer& tokens() const { return item.tokens(); }
  TokenRange range() const { return item.range(); }
  TokenRange ident_range() const { return TokenRange{&tokens(), ident, ident + 1}; }
};

// What the projection types share.
struct ProjectedType {
  TokenBuffer vis;        // `pub` narrowed to `pub(crate)`
  TokenBuffer mut_ident;  // one identifier each
  TokenBuffer ref_ident;
  TokenBuffer own_ident;
  TokenBuffer lifetime;  // `'pin` (or longer), call-site span
  // The item's generics with `lifetime` first; its where clause is the item's own.
  syntax::Generics generics;
  PrintedGenerics printed;  // `generics`
  // The item's where clause followed by "«Ident»«TyGenerics»: «lifetime»".
  TokenBuffer where_clause;

  TokenRange lifetime_range() const { return TokenRange{&lifetime, 0, lifetime.size()}; }
};

// The names the expansion makes for its own use, none of which the item's
// tokens use (see zarnik/derive/fresh_names.h), and the runtime crate's paths, all
// in one buffer. The templates name each as a binding:
// `#zarnik::__private::Pin`.
struct HiddenNames {
  TokenBuffer tokens;
  TokenRange runtime;  // `#runtime`: the runtime crate outside the block, `::zarnik` or PATH
  TokenRange alias;    // `#zarnik`: its alias inside the block
  // Declares the alias: "extern crate zarnik as «alias»;", or with
  // `crate = PATH`, "use PATH as «alias»;".
  TokenRange alias_decl;
  // Locals and parameters of project_replace, at the mixed site:
  // `#self_ptr`, `#replacement`, `#guard`, `#result`.
  TokenRange self_ptr, replacement, guard, result;
  // The struct's pointer or reference in `project` and `project_ref`,
  // `#this`, at the mixed site; the sized check of project_replace,
  // `#assert_sized`.
  TokenRange this_, assert_sized;
  // The bindings of the fields in patterns: «field_prefix»«index».
  String field_prefix;

  // `runtime_path` is the runtime's path; `given` whether the user wrote it.
  void init(const FreshNames& fresh, const TokenBuffer& runtime_path, bool given);
  Bindings bindings() const { return Bindings{table_, kBindings}; }
  // Appends the binding of field `index` (the index within its field set),
  // at the call site, as template text is.
  void append_field_binding(uint32_t index, TokenBuilder& b) const;

 private:
  static constexpr uint32_t kBindings = 8;
  Binding table_[kBindings];
};

class Context {
 public:
  Context() = default;
  // Members point into each other: a context stays where it was made.
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // Reads the arguments from the item's attributes and fills the context for
  // the item `item` (a Struct or Enum node). Joined spans go to `spans`. An
  // argument that cannot be used is left out, and the first such mistake
  // goes to `mistake` (see parse_args_tokens).
  Status init(syntax::NodeRef item, TypeKind kind, SpanTable& spans, FirstError& mistake);

  // Whether the expansion has `project` (Mut) or `project_ref`: a struct
  // always, an enum where the user named the projection.
  bool has_projection(Mutability mutability) const {
    if (kind == TypeKind::Struct) return true;
    return mutability == Mutability::Mut ? project : project_ref;
  }
  // Whether it has `project_replace` (an enum's always has a name: init
  // drops an unnamed one).
  bool has_replace() const { return project_replace.span().present; }

  OrigType orig;
  ProjectedType proj;
  HiddenNames names;
  TypeKind kind = TypeKind::Struct;
  MaybeSpan pinned_drop;
  UnpinImpl unpin_impl;
  bool project = false;      // the user named the mutable projection
  bool project_ref = false;  // the user named the shared projection
  ProjReplace project_replace;
  SpanId attribute_site = kCallSite;  // see Args
};

// The zero-fields checks that the struct and enum expansions run after the
// packed check. `fields` is the struct's NamedFields or TupleFields, invalid
// for a unit struct.
Status validate_struct(uint32_t ident, const TokenBuffer& tokens, syntax::NodeRef fields);
Status validate_enum(syntax::NodeRef variants);

}  // namespace zarnik::projection
