// Doc text of the generated items. This file is built unoptimised in a debug
// build, for every expansion of a public item: the texts are constants but
// for the `Unpin` impl's, which is written as its literal at once.
#include "zarnik/derive/docs.h"

#include "zarnik/derive/repeats.h"

namespace zarnik::projection {

namespace {

// A character of an identifier or a number.
bool docs_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Tokens as the compiler prints them, without the spaces around angle
// brackets and after `&` that it puts in (`Vec<&'a T>`, as a type is
// written), appended to a string literal's body. The text between spaces
// goes in runs: a type has few spaces.
void docs_display_into(const TokenBuffer& tokens, uint32_t begin, uint32_t end, String& out) {
  String printed;
  append_string_literal_body(to_display(tokens, begin, end), printed);
  Text rest = printed;
  for (uint32_t space = rest.find(' '); space != Text::npos; space = rest.find(' ')) {
    out += rest.substr(0, space);
    rest = rest.substr(space + 1);
    char prev = out.empty() ? ' ' : out[out.size() - 1], next = rest.empty() ? ' ' : rest[0];
    bool angle = next == '>' || prev == '<' || (next == '<' && docs_word_char(prev));
    if (!angle && prev != '&') out += ' ';
  }
  out += rest;
}

// "#[doc = «literal»]", `literal` a string literal's source text.
void docs_literal_attribute(TokenBuilder& b, Text literal) {
  b.punct('#').open(Delimiter::Bracket).ident("doc").punct('=').literal(literal).close();
}

}  // namespace

bool docs_wanted(const Context& cx) { return cx.orig.vis.valid(); }

String docs_unpin_when(const Context& cx, const Array<TokenRange>& pinned_types) {
  String text = "\"`";
  docs_display_into(cx.orig.tokens(), cx.orig.ident, cx.orig.ident + 1, text);
  docs_display_into(cx.orig.printed.type, 0, cx.orig.printed.type.size(), text);
  if (pinned_types.empty()) return text + "` is always `Unpin`: it has no pinned field.\"";
  // Each type once, in field order (a wide item may have many): the names
  // in one string, then a slice of it for each.
  String all;
  Array<uint32_t> ends;
  ends.reserve(pinned_types.size());
  for (TokenRange ty : pinned_types) {
    docs_display_into(*ty.buffer, ty.begin, ty.end, all);
    ends.push_back(all.size());
  }
  Array<Text> names;
  names.reserve(ends.size());
  uint32_t begin = 0;
  for (uint32_t end : ends) {
    names.push_back(Text(all.data() + begin, end - begin));
    begin = end;
  }
  Array<bool> repeated = repeats_of_earlier(names);
  uint32_t total = 0;
  for (bool r : repeated) total += r ? 0 : 1;
  text += "` is `Unpin` when ";
  uint32_t count = 0;
  for (uint32_t i = 0; i < names.size(); ++i) {
    if (repeated[i]) continue;
    if (count > 0) text += count + 1 == total ? Text(" and ") : Text(", ");
    text += '`';
    text += names[i];
    text += '`';
    ++count;
  }
  return text + (total == 1 ? Text(" is.\"") : Text(" are.\""));
}

String docs_unpin_unsafe(const Context& cx) {
  String text = "\"`";
  docs_display_into(cx.orig.tokens(), cx.orig.ident, cx.orig.ident + 1, text);
  docs_display_into(cx.orig.printed.type, 0, cx.orig.printed.type.size(), text);
  return text + "` is `Unpin` where its `UnsafeUnpin` implementation applies.\"";
}

void docs_for_unpin(TokenBuilder& b, const String& literal) { docs_literal_attribute(b, literal); }

void docs_for_projection_type(const Context& cx, Projection projection, Mutability mutability,
                              TokenBuffer& out) {
  if (!docs_wanted(cx)) return;
  Text literal =
      projection == Projection::Owned
          ? Text(
                "\"What `project_replace` returns: the unpinned fields of the replaced value, "
                "the pinned ones as `PhantomData` (they were dropped in place).\"")
      : mutability == Mutability::Mut
          ? Text(
                "\"What `project` returns: the fields of the pinned value, pinned fields as "
                "`Pin<&mut _>`, the others as `&mut _`.\"")
          : Text(
                "\"What `project_ref` returns: the fields of the pinned value, pinned fields as "
                "`Pin<&_>`, the others as `&_`.\"");
  TokenBuilder b(out);
  docs_literal_attribute(b, literal);
}

void docs_for_projection_method(TokenBuilder& b, const Context& cx, Mutability mutability) {
  if (!docs_wanted(cx)) return;
  docs_literal_attribute(
      b, mutability == Mutability::Mut
             ? Text("\"Projects `Pin<&mut Self>` to its fields: pinned fields as `Pin<&mut _>`, "
                    "the others as `&mut _`.\"")
             : Text("\"Projects `Pin<&Self>` to its fields: pinned fields as `Pin<&_>`, the "
                    "others as `&_`.\""));
}

void docs_for_replace_method(TokenBuilder& b, const Context& cx) {
  if (!docs_wanted(cx)) return;
  docs_literal_attribute(b,
                         "\"Replaces the pinned value with `replacement` and returns its unpinned "
                         "fields; the pinned ones are dropped in place.\"");
}

}  // namespace zarnik::projection
