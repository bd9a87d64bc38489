// Duplicate field and variant names.
#include "zarnik/derive/names.h"

#include "syntax/ast.h"

namespace zarnik::projection {

namespace {

using syntax::NodeKind;
using syntax::NodeRef;

// Appends the name of identifier `token` (`r#a` and `a` are one name).
void names_add(Array<Text>& names, NodeRef node, uint32_t token) {
  if (token == kNone) return;
  names.push_back(syntax::ast::plain_name(node.tokens().text_of(token)));
}

// Whether a name repeats in `names`: an open-addressing set of their indices
// (one pass, however many fields or variants there are).
bool names_repeat(const Array<Text>& names) {
  uint32_t n = names.size();
  if (n < 2) return false;
  uint32_t capacity = 4;
  while (capacity < 2 * n) capacity *= 2;
  Array<uint32_t> slots(capacity, kNone);
  for (uint32_t i = 0; i < n; ++i) {
    Text name = names[i];
    uint32_t hash = 2166136261u;  // FNV-1a
    for (uint32_t k = 0; k < name.size; ++k) {
      hash = (hash ^ static_cast<unsigned char>(name[k])) * 16777619u;
    }
    for (uint32_t slot = hash & (capacity - 1);; slot = (slot + 1) & (capacity - 1)) {
      if (slots[slot] == kNone) {
        slots[slot] = i;
        break;
      }
      if (names[slots[slot]] == name) return true;
    }
  }
  return false;
}

bool names_repeat_in_fields(NodeRef fields, Array<Text>& names) {
  if (!fields.is(NodeKind::NamedFields)) return false;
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
