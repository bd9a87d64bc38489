// Format strings that capture `self`. The body of `drop` moves into a free
// function whose receiver is `__self`; `self` in the code is rewritten, but a
// string literal is never changed, and a format string that names `self`
// (`println!("{self:?}")`) would capture a `self` the function does not
// have. That is reported at the literal, with the way to write it instead.
#include <string>
#include <string_view>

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
bool string_contents(std::string_view lit, std::string_view& contents, bool& raw) {
  raw = !lit.empty() && lit[0] == 'r';
  size_t open = lit.find('"');
  size_t close = lit.rfind('"');
  if (open == std::string_view::npos || close <= open) return false;
  for (size_t i = raw ? 1 : 0; i < open; ++i) {
    if (lit[i] != '#') return false;  // `b"..."`, `c"..."`
  }
  contents = lit.substr(open + 1, close - open - 1);
  return true;
}

// Finds `{self}` or `{self:?}` in a format string; sets `after_self` to the
// text after `self` up to the closing brace (`:?`, or empty).
bool captures_self(std::string_view s, bool raw, std::string& after_self) {
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '\\' && !raw) {
      // An escape never makes a brace here, except `\u{..}` spelling one,
      // which is left alone; its own braces are skipped.
      if (i + 1 < s.size() && s[i + 1] == 'u') {
        size_t end = s.find('}', i);
        if (end == std::string_view::npos) return false;
        i = end;
      } else {
        ++i;
      }
      continue;
    }
    if (c != '{') continue;
    if (i + 1 < s.size() && s[i + 1] == '{') {
      ++i;  // `{{`
      continue;
    }
    size_t end = s.find_first_of(":}", i + 1);
    if (end == std::string_view::npos) return false;
    std::string_view arg = s.substr(i + 1, end - i - 1);
    while (!arg.empty() && arg.front() == ' ') arg.remove_prefix(1);
    while (!arg.empty() && arg.back() == ' ') arg.remove_suffix(1);
    size_t close = s.find('}', end);
    if (close == std::string_view::npos) return false;
    if (arg == "self") {
      after_self = std::string(s.substr(end, close - end));
      return true;
    }
    i = close;
  }
  return false;
}

// Macros whose string arguments are text, not format strings.
bool takes_no_format_string(std::string_view name) {
  for (std::string_view m : {"concat", "stringify", "include", "include_str", "include_bytes",
                             "env", "option_env", "compile_error"}) {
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
    std::string_view name = t.text_of(path.end() - 1);
    if (takes_no_format_string(name)) return Walk::Skip;
    // Every literal inside, nested groups and invocations included: their
    // tokens are all the compiler will see.
    for (uint32_t i = args.begin() + 1; i + 1 < args.end(); ++i) {
      if (t[i].kind != TokenKind::Literal) continue;
      std::string_view contents;
      bool raw = false;
      std::string after_self;
      if (!string_contents(t.text_of(i), contents, raw) ||
          !captures_self(contents, raw, after_self)) {
        continue;
      }
      std::string before = i == args.begin() + 1 ? "" : "..., ";
      result =
          Error::at(t[i].span,
                    "a format string in `#[pinned_drop]` cannot capture `self`; "
                    "pass `self` as an argument instead: `" +
                        std::string(name) + "!(" + before + "\"{" + after_self + "}\", self)`");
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
