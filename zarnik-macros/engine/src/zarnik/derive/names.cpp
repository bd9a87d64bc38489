// Duplicate field and variant names.
#include "zarnik/derive/names.h"

#include "syntax/ast.h"
#include "zarnik/derive/repeats.h"

namespace zarnik::projection {

namespace {

using syntax::NodeKind;
using syntax::NodeRef;

// Appends the name of identifier `token` (`r#a` and `a` are one name).
void names_add(Array<Text>& names, NodeRef node, uint32_t token) {
  // A node without a name token adds nothing, so two of them never count as a repeat.
  if (token == kNone) return;
  names.push_back(syntax::ast::plain_name(node.tokens().text_of(token)));
}

// Whether a name repeats in `names`.
bool names_repeat(const Array<Text>& names) {
  for (bool repeated : repeats_of_earlier(names)) {
    if (repeated) return true;
  }
  return false;
}

bool names_repeat_in_fields(NodeRef fields, Array<Text>& names) {
  if (!fields.is(NodeKind::NamedFields)) return false;
  // The caller lends one array for all field sets, so it is emptied first: in `A { x: u8 }, B { x:
  // u8 }` the `x` of `A` is gone before that of `B` is added, and nothing repeats.
  names.clear();
  for (NodeRef f : syntax::children(fields)) {
    if (f.is(NodeKind::NamedField)) names_add(names, f, syntax::ast::Field(f).ident());
  }
  return names_repeat(names);
}

}  // namespace

bool has_duplicate_names(NodeRef item) {
  Array<Text> names;
  syntax::ast::Struct s(item);
  if (s) return names_repeat_in_fields(s.fields(), names);
  NodeRef variants = syntax::ast::Enum(item).variants();
  if (!variants.valid()) return false;
  for (NodeRef v : syntax::children(variants)) {
    if (v.is(NodeKind::Variant)) names_add(names, v, syntax::ast::Variant(v).ident());
  }
  // Must come before the fields are looked at: the loop below reuses `names` and would wipe the
  // variant names. Two variants `B` and `r#B` repeat here, since both were added as `B`.
  if (names_repeat(names)) return true;
  for (NodeRef v : syntax::children(variants)) {
    if (v.is(NodeKind::Variant) &&
        names_repeat_in_fields(syntax::ast::Variant(v).fields(), names)) {
      return true;
    }
  }
  return false;
}

}  // namespace zarnik::projection
