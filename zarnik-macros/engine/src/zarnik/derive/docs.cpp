// Doc text of the generated items.
#include "zarnik/derive/docs.h"

#include <algorithm>
#include <cstring>

namespace zarnik::projection {

namespace {

// A character of an identifier or a number.
bool docs_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Tokens as the compiler prints them, without the spaces around angle
// brackets and after `&` that it puts in: `Vec<&'a T>`, as a type is written.
void docs_display_into(const TokenBuffer& tokens, uint32_t begin, uint32_t end, String& out) {
  String printed = to_display(tokens, begin, end);
  for (uint32_t i = 0; i < printed.size(); ++i) {
    char c = printed[i];
    if (c == ' ' && out.size() > 0 && i + 1 < printed.size()) {
      char prev = out[out.size() - 1], next = printed[i + 1];
      bool angle = next == '>' || prev == '<' || (next == '<' && docs_word_char(prev));
      if (angle || prev == '&') continue;
    }
    out += c;
  }
}

// "`Foo<T>`".
String docs_self_type(const Context& cx) {
  String text = "`";
  docs_display_into(cx.orig.tokens(), cx.orig.ident, cx.orig.ident + 1, text);
  const TokenBuffer& ty = cx.orig.printed.type;
  docs_display_into(ty, 0, ty.size(), text);
  return text + "`";
}

// "`Foo`", the type's name without its parameters.
String docs_self_name(const Context& cx) { return "`" + to_display(cx.orig.ident_range()) + "`"; }

// The borrows a projection hands out, for `project` or `project_ref`.
Text docs_borrows(Mutability mutability) {
  return mutability == Mutability::Mut
             ? Text("pinned fields as `Pin<&mut _>`, the others as `&mut _`")
             : Text("pinned fields as `Pin<&_>`, the others as `&_`");
}

// A pinned field's type, as a slice of the string of all of them.
struct docs_Name {
  uint32_t begin, size, index;
  bool first;  // no field before it has the same type
};

bool docs_less(Text a, Text b) {
  uint32_t n = a.size < b.size ? a.size : b.size;
  int c = n == 0 ? 0 : std::memcmp(a.data, b.data, n);
  return c != 0 ? c < 0 : a.size < b.size;
}

// `text` as the body of a string literal.
void docs_escape_into(Text text, String& out) {
  for (uint32_t i = 0; i < text.size; ++i) {
    char c = text.data[i];
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
}

String docs_projection_type(const Context& cx, Projection projection, Mutability mutability) {
  String name = docs_self_name(cx);
  if (projection == Projection::Owned) {
    return "What `project_replace` returns: the unpinned fields of the replaced " + name +
           " by value, the pinned ones as `PhantomData` (they were dropped in place).";
  }
  Text method = mutability == Mutability::Mut ? Text("project") : Text("project_ref");
  return "The fields of a pinned " + name + ", from `" + method + "`: " + docs_borrows(mutability) +
         ".";
}

String docs_projection_method(Mutability mutability) {
  Text pointer = mutability == Mutability::Mut ? Text("`Pin<&mut Self>`") : Text("`Pin<&Self>`");
  return "Projects " + pointer + " to its fields: " + docs_borrows(mutability) + ".";
}

String docs_replace_method(const Context& cx) {
  return "Replaces the pinned " + docs_self_name(cx) +
         " with `replacement` and returns its unpinned fields; the pinned ones are dropped in "
         "place.";
}

}  // namespace

bool docs_wanted(const Context& cx) { return cx.orig.vis.valid(); }

void docs_attribute(TokenBuilder& b, Text text) {
  String literal = "\"";
  docs_escape_into(text, literal);
  literal += '"';
  b.q("#[doc =").literal(literal).q("]");
}

String docs_unpin_when(const Context& cx, const Array<syntax::NodeRef>& pinned_types) {
  String text = docs_self_type(cx);
  if (pinned_types.empty()) return text + " is always `Unpin`: it has no pinned field.";
  // Each type once, in field order: the names in one string, sorted by
  // their text to find the repeats (a wide item may have many).
  String all;
  Array<docs_Name> names;
  names.reserve(pinned_types.size());
  for (syntax::NodeRef ty : pinned_types) {
    uint32_t begin = all.size();
    docs_display_into(ty.tokens(), ty.range().begin, ty.range().end, all);
    names.push_back(docs_Name{begin, all.size() - begin, names.size(), true});
  }
  auto text_of = [&](const docs_Name& n) { return Text(all.data() + n.begin, n.size); };
  Array<docs_Name> sorted = names;
  std::stable_sort(sorted.begin(), sorted.end(), [&](const docs_Name& a, const docs_Name& b) {
    return docs_less(text_of(a), text_of(b));
  });
  for (uint32_t i = 1; i < sorted.size(); ++i) {
    if (text_of(sorted[i]) == text_of(sorted[i - 1])) names[sorted[i].index].first = false;
  }
  uint32_t count = 0, total = 0;
  for (const docs_Name& n : names) total += n.first ? 1 : 0;
  text += " is `Unpin` when ";
  for (const docs_Name& n : names) {
    if (!n.first) continue;
    if (count > 0) text += count + 1 == total ? Text(" and ") : Text(", ");
    text = text + "`" + text_of(n) + "`";
    ++count;
  }
  return text + (total == 1 ? Text(" is.") : Text(" are."));
}

String docs_unpin_unsafe(const Context& cx) {
  return docs_self_type(cx) + " is `Unpin` where its `UnsafeUnpin` implementation applies.";
}

void docs_for_projection_type(const Context& cx, Projection projection, Mutability mutability,
                              TokenBuffer& out) {
  if (!docs_wanted(cx)) return;
  TokenBuilder b(out);
  docs_attribute(b, docs_projection_type(cx, projection, mutability));
}

void docs_for_projection_method(TokenBuilder& b, const Context& cx, Mutability mutability) {
  if (docs_wanted(cx)) docs_attribute(b, docs_projection_method(mutability));
}

void docs_for_replace_method(TokenBuilder& b, const Context& cx) {
  if (docs_wanted(cx)) docs_attribute(b, docs_replace_method(cx));
}

}  // namespace zarnik::projection
