// The packed-representation check.
#include "zarnik/derive/packed.h"

#include "syntax/ast.h"
#include "syntax/parse.h"

namespace zarnik::projection {

using syntax::NodeKind;
using syntax::NodeRef;

// The first `packed` item of `#[repr(...)]` lists, as an error.
Status ensure_not_packed(const Context& cx) {
  TypeKind kind = cx.kind;
  for (NodeRef c : syntax::children(cx.orig.item)) {
    if (!c.is(NodeKind::Attr)) continue;
    syntax::ast::Attr attr(c);
    if (!attr.is_list() || !attr.path().is_ident("repr")) continue;
    // The arguments are parsed as a list of their own, and a list that does not parse ends the
    // check with the parser's error.
    Result<syntax::Tree> list = syntax::parse(attr.args_inside(), syntax::Entry::MetaList);
    if (!list) return list.error();
    for (NodeRef meta : syntax::children(list->root())) {
      if (!meta.is(NodeKind::Meta)) continue;
      // Only the path is compared, so `packed`, `packed(2)` and `packed = "1"` all go on to the
      // choice of message, while `C` or `align(8)` is passed over.
      if (!syntax::ast::Path(meta.child(NodeKind::Path)).is_ident("packed")) continue;
      // The enum case is tested first, so on an enum even `packed = "1"` gets the enum message.
      const char* message = kind == TypeKind::Enum
                                ? "#[repr(packed)] attribute should be applied to a struct or union"
                            : meta.own_token("=") != kNone
                                ? "#[repr(packed)] attribute should not be name-value pair"
                                : "#[zarnik] attribute may not be used on #[repr(packed)] types";
      // The error covers just this entry, e.g. `packed(2)` in `#[repr(C, packed(2))]`.
      return Error::spanned(meta.range(), Text::from_c_string(message));
    }
  }
  return Status();
}

}  // namespace zarnik::projection
