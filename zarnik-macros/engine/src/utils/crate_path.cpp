// Reading `crate = PATH`.
#include "utils/crate_path.h"

#include "syntax/parser.h"
#include "tokens/builder.h"
#include "tokens/wire_text.h"

namespace zarnik {

namespace {

// Whether `word` may be segment `index` of the path, after `previous`: an
// identifier, or a path keyword where Rust takes one (`$crate`, `crate`,
// `self` or `super` first, `super` after `self` or `super`).
bool crate_path_segment(Text word, uint32_t index, bool leading_colons, Text previous) {
  // Both callers skip this check for `r#` words, so `r#type` passes where a bare `type` is
  // refused.
  if (!syntax::is_keyword(word) && word != "$crate") return true;
  if (index == 0) {
    return !leading_colons &&
           (word == "$crate" || word == "crate" || word == "self" || word == "super");
  }
  // `self::super::super` passes, since each `super` follows `self` or `super`; `crate::super` and
  // `facade::super` fail here.
  return word == "super" && (previous == "self" || previous == "super");
}

Error crate_path_error(SpanId span, Text found) {
  return Error::at(span,
                   "expected a path, such as `crate = ::facade::zarnik`, found `" + found + "`");
}

// The first `:` has to be Joint, so two colons written apart (`: :`) do not count as `::`. Both
// tokens must lie before `end`.
bool crate_path_colons(const TokenBuffer& tokens, uint32_t i, uint32_t end) {
  return i + 1 < end && tokens.is_punct(i, ':') && tokens[i].spacing == Spacing::Joint &&
         tokens.is_punct(i + 1, ':');
}

// The string form: its text holds the path (`"facade::zarnik"`); the
// tokens made from it carry the string's span.
Status read_crate_path_string(const TokenBuffer& tokens, uint32_t literal, TokenBuffer& out) {
  Text text = tokens.text_of(literal);
  SpanId span = tokens.tree_span(literal);
  // Needs a literal that the caller has found to begin and end with `"` and to be at least two
  // bytes long; otherwise the subtraction could wrap.
  Text inner = text.substr(1, text.size - 2);
  TokenBuilder b(out, span);
  uint32_t i = 0, index = 0;
  bool leading = inner.starts_with("::");
  if (leading) {
    b.punct(':', Spacing::Joint).punct(':');
    i = 2;
  }
  Text previous;
  while (true) {
    // A segment runs to the next `:` and may be empty, as in `""` or `a::::b`; `is_new_ident`
    // refuses the empty text. It refuses `$crate` too, so the string form cannot use that word
    // although `crate_path_segment` allows it first.
    uint32_t start = i;
    while (i < inner.size && inner[i] != ':') ++i;
    Text segment = inner.substr(start, i - start);
    bool raw = segment.starts_with("r#");
    Text word = raw ? segment.substr(2) : segment;
    if (!is_new_ident(segment) || (!raw && !crate_path_segment(word, index, leading, previous))) {
      return crate_path_error(span, text);
    }
    b.ident(segment);
    previous = word;
    ++index;
    if (i == inner.size) return Status();
    // Stops a single `:` (`a:b`) and a trailing `::` (`a::`), so each pass of the loop begins with
    // text left to read.
    if (!inner.substr(i).starts_with("::") || i + 2 == inner.size) {
      return crate_path_error(span, text);
    }
    b.punct(':', Spacing::Joint).punct(':');
    i += 2;
  }
}

}  // namespace

void append_default_runtime_path(TokenBuffer& out) { TokenBuilder(out).q("::zarnik"); }

Result<uint32_t> read_crate_path(const TokenBuffer& tokens, uint32_t name, uint32_t at,
                                 uint32_t end, TokenBuffer& out) {
  // `tree_end` steps over a whole group at once, so a `,` inside brackets does not end the path.
  uint32_t path_end = at;
  while (path_end < end && !tokens.is_punct(path_end, ',')) path_end = tokens.tree_end(path_end);
  if (path_end == at) {
    return Error::spanned(tokens, name, at, "expected `crate = <path>`, found `crate =`");
  }
  const Token& first = tokens[at];
  if (path_end == at + 1 && first.kind == TokenKind::Literal) {
    Text text = tokens.text_of(at);
    // The size test keeps a lone `"` from counting as both quotes. Raw, byte and suffixed strings
    // fail the quote tests, and any backslash is refused because the text is used as written, with
    // no unescaping.
    bool plain_string = text.size >= 2 && text[0] == '"' && text[text.size - 1] == '"';
    for (uint32_t k = 1; plain_string && k + 1 < text.size; ++k) plain_string = text[k] != '\\';
    if (!plain_string) return crate_path_error(tokens.tree_span(at), text);
    Status read = read_crate_path_string(tokens, at, out);
    if (!read) return read.error();
    return path_end;
  }
  // A malformed path is reported whole: `facade::` shows what is wrong
  // better than its last token.
  auto malformed = [&] {
    return Error::spanned(tokens, at, path_end,
                          "expected a path, such as `crate = ::facade::zarnik`, found `" +
                              to_display(tokens, at, path_end) + "`");
  };
  uint32_t i = at, index = 0;
  bool leading = crate_path_colons(tokens, i, path_end);
  if (leading) i += 2;
  Text previous;
  while (true) {
    // `i == path_end` here means that a `::` was the last thing read, as in `facade::`.
    if (i == path_end || tokens[i].kind != TokenKind::Ident) return malformed();
    Text word = tokens.text_of(i);
    bool raw = word.starts_with("r#");
    if (!raw && !crate_path_segment(word, index, leading, previous)) return malformed();
    previous = raw ? word.substr(2) : word;
    ++index;
    ++i;
    if (i == path_end) break;
    if (!crate_path_colons(tokens, i, path_end)) return malformed();
    i += 2;
  }
  // Copied once the whole path has passed, so a malformed token path adds nothing to `out`.
  TokenBuilder(out).append(tokens, at, path_end);
  return path_end;
}

Status find_crate_path(const TokenBuffer& tokens, uint32_t begin, uint32_t end, TokenBuffer& out) {
  // Each argument starts at `begin` or after a `,`.
  for (uint32_t i = begin; i < end;) {
    // Tested just at the start of an argument, so a `crate =` deeper inside another argument is
    // passed over. The first match decides the result, and later arguments are not read.
    if (tokens.is_ident(i, "crate") && i + 1 < end && tokens.is_punct(i + 1, '=')) {
      Result<uint32_t> read = read_crate_path(tokens, i, i + 2, end, out);
      if (!read) return read.error();
      return Status();
    }
    while (i < end && !tokens.is_punct(i, ',')) i = tokens.tree_end(i);
    if (i < end) ++i;
  }
  append_default_runtime_path(out);
  return Status();
}

}  // namespace zarnik
