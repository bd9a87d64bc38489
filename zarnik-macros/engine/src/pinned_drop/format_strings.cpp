// Format strings that capture `self`. The body of `drop` moves into a free
// function whose receiver is `__self`; `self` in the code is rewritten, but a
// string literal is never changed, and a format string that names `self`
// (`println!("{self:?}")`) would capture a `self` the function does not
// have. That is reported at the literal, with the way to write it instead.
#include "pinned_drop/pinned_drop.h"
#include "syntax/visitor.h"
#include "tokens/builder.h"

namespace zarnik::pinned_drop {

using syntax::NodeKind;
using syntax::NodeRef;
using syntax::Walk;

namespace format_detail {

// The contents of a string literal token (`"..."`, `r"..."`, `r#"..."#`),
// and whether escapes apply; false for any other literal.
bool string_contents(Text lit, Text& contents, bool& raw) {
  raw = !lit.empty() && lit[0] == 'r';
  uint32_t open = lit.find('"');
  uint32_t close = lit.rfind('"');
  if (open == Text::npos || close <= open) return false;
  for (uint32_t i = raw ? 1 : 0; i < open; ++i) {
    if (lit[i] != '#') return false;  // `b"..."`, `c"..."`
  }
  contents = lit.substr(open + 1, close - open - 1);
  return true;
}

// Finds `{self}` or `{self:?}` in a format string; sets `after_self` to the
// text after `self` up to the closing brace (`:?`, or empty).
bool captures_self(Text s, bool raw, Text& after_self) {
  for (uint32_t i = 0; i < s.size; ++i) {
    char c = s[i];
    if (c == '\\' && !raw) {
      // An escape never makes a brace here, except `\u{..}` spelling one,
      // which is left alone; its own braces are skipped.
      if (i + 1 < s.size && s[i + 1] == 'u') {
        uint32_t end = s.find('}', i);
        if (end == Text::npos) return false;
        i = end;
      } else {
        ++i;
      }
      continue;
    }
    if (c != '{') continue;
    if (i + 1 < s.size && s[i + 1] == '{') {
      ++i;  // `{{`
      continue;
    }
    uint32_t end = i + 1;
    while (end < s.size && s[end] != ':' && s[end] != '}') ++end;
    if (end == s.size) return false;
    Text arg = s.substr(i + 1, end - i - 1);
    while (!arg.empty() && arg.front() == ' ') arg = arg.substr(1);
    while (!arg.empty() && arg.back() == ' ') arg = arg.substr(0, arg.size - 1);
    uint32_t close = s.find('}', end);
    if (close == Text::npos) return false;
    if (arg == "self") {
      after_self = s.substr(end, close - end);
      return true;
    }
    i = close;
  }
  return false;
}

// Macros whose string arguments are text, not format strings.
bool takes_no_format_string(Text name) {
  static constexpr Text kTextMacros[] = {"concat",      "stringify",     "include",
                                         "include_str", "include_bytes", "env",
                                         "option_env",  "compile_error"};
  for (Text m : kTextMacros) {
    if (name == m) return true;
  }
  return false;
}

class FormatStringCheck : public syntax::Visitor {
 public:
  Status result;

  Walk visit_MacroCall(NodeRef n) override {
    if (!result) return Walk::Skip;
    NodeRef path = n.child(NodeKind::Path);
    NodeRef args = n.child(NodeKind::DelimArgs);
    if (!path.valid() || !args.valid()) return Walk::Skip;
    const TokenBuffer& t = n.tokens();
    Text name = t.text_of(path.end() - 1);
    if (takes_no_format_string(syntax::ast::plain_name(name))) return Walk::Skip;
    // Every literal inside, nested groups and invocations included: their
    // tokens are all the compiler will see.
    for (uint32_t i = args.begin() + 1; i + 1 < args.end(); ++i) {
      if (t[i].kind != TokenKind::Literal) continue;
      Text contents;
      bool raw = false;
      Text after_self;
      if (!string_contents(t.text_of(i), contents, raw) ||
          !captures_self(contents, raw, after_self)) {
        continue;
      }
      Text before = i == args.begin() + 1 ? Text() : Text("..., ");
      result = Error::at(t[i].span,
                         "a format string in `#[pinned_drop]` cannot capture `self`; "
                         "pass `self` as an argument instead: `" +
                             name + "!(" + before + "\"{" + after_self + "}\", self)`");
      break;
    }
    return Walk::Skip;
  }

  // Nested items have their own `self`; a macro definition's tokens are a
  // template.
  Walk visit_Fn(NodeRef) override { return Walk::Skip; }
  Walk visit_Impl(NodeRef) override { return Walk::Skip; }
  Walk visit_Trait(NodeRef) override { return Walk::Skip; }
  Walk visit_MacroRules(NodeRef) override { return Walk::Skip; }
  Walk visit_MacroDef(NodeRef) override { return Walk::Skip; }
};

}  // namespace format_detail

Status validate_format_strings(NodeRef body) {
  format_detail::FormatStringCheck check;
  for (NodeRef c : syntax::children(body)) syntax::walk(check, c);
  return check.result;
}

}  // namespace zarnik::pinned_drop
