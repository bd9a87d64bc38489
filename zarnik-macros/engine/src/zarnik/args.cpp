// Finding and parsing the arguments of `#[zarnik]` in the private attribute.
#include "zarnik/args.h"

#include "macros.h"
#include "syntax/ast.h"
#include "syntax/attr_lookup.h"
#include "syntax/parser.h"  // is_keyword
#include "utils/crate_path.h"
#include "zarnik/args_suggestion.h"

namespace zarnik {

namespace {

using syntax::NodeKind;
using syntax::NodeRef;

// An identifier as the argument grammar reads one: keywords and `_` are not.
bool args_is_ident(const TokenBuffer& tokens, uint32_t i) {
  if (tokens[i].kind != TokenKind::Ident) return false;
  Text text = tokens.text_of(i);
  return !syntax::is_keyword(text) && text != "_";
}

// "expected <what>" at token i, which is not the end of the arguments.
Error args_expected(const TokenBuffer& tokens, uint32_t i, Text what) {
  return Error::at(tokens.tree_span(i), "expected " + what);
}

SpanId args_span(const TokenBuffer& tokens, uint32_t i) { return tokens.tree_span(i); }

// What reading one `#[pin(...)]` attribute found: the private argument
// tokens, or none when the attribute carries none.
struct PrivateArgs {
  bool present = false;
  // Half-open token range in the attribute's buffer, without the parentheses around it. It means
  // something only when `present` is set; `__private()` gives `present` with `begin == end`, which
  // is not the same as no arguments.
  uint32_t begin = 0, end = 0;
  SpanId site = kCallSite;  // of `__private`
};

// `#[pin(__private(args))]`: anything else inside the parentheses that is a
// single identifier, or `__private` without a group, carries no arguments;
// more tokens than that are an error.
Result<PrivateArgs> read_private_args(NodeRef attr) {
  const TokenBuffer& tokens = attr.tokens();
  syntax::ast::Attr view(attr);
  TokenRange body = view.body();
  NodeRef path = view.path().node();
  // In `#[$m]` the path is in an invisible group: the parentheses are
  // missing at the end of the brackets.
  bool in_body = path.begin() == body.begin;
  if (!in_body || view.args_delimiter() != Delimiter::Parenthesis) {
    uint32_t at = in_body ? path.end() : body.end;
    return Error::at(at < body.end ? tokens.tree_span(at) : tokens[at].span,
                     "expected parentheses");
  }
  TokenRange inside = view.args_inside();
  uint32_t i = inside.begin;
  PrivateArgs found;
  if (i < inside.end && args_is_ident(tokens, i)) {
    bool is_private = tokens.is_ident(i, "__private");
    SpanId site = tokens[i].span;
    ++i;
    if (is_private && i < inside.end && tokens.is_open(i, Delimiter::Parenthesis)) {
      found = PrivateArgs{true, i + 1, tokens[i].partner, site};
      i = tokens.tree_end(i);
    }
  }
  if (i < inside.end) return Error::at(tokens.tree_span(i), "unexpected token");
  return found;
}

// `name = Name` from token `i` on, after the identifier `name` (at token
// `name_at`); `given` says whether the same argument came before. Leaves `i`
// after Name.
Result<uint32_t> parse_value(const TokenBuffer& tokens, uint32_t& i, uint32_t end, uint32_t name_at,
                             bool given) {
  Text name = tokens.text_of(name_at);
  if (i >= end) {
    return Error::at(args_span(tokens, name_at),
                     "expected `" + name + " = <identifier>`, found `" + name + "`");
  }
  uint32_t eq = i;
  if (!tokens.is_punct(eq, '=')) return args_expected(tokens, eq, "`=`");
  ++i;
  if (i >= end) {
    return Error::spanned(tokens, name_at, eq + 1,
                          "expected `" + name + " = <identifier>`, found `" + name + " =`");
  }
  if (!args_is_ident(tokens, i)) return args_expected(tokens, i, "identifier");
  uint32_t value = i++;
  if (given) {
    return Error{"duplicate `" + name + "` argument",
                 args_span(tokens, name_at),
                 args_span(tokens, value),
                 {}};
  }
  return value;
}

// "name `«Name»` is already specified by `«by»` argument", at the Name.
Error args_name_taken(const TokenBuffer& tokens, uint32_t name, Text by) {
  return Error::at(args_span(tokens, name), "name `" + tokens.text_of(name) +
                                                "` is already specified by `" + by + "` argument");
}

// Where the argument that token `i` is in ends: at the next `,` outside a
// group, or at the end.
uint32_t args_skip_argument(const TokenBuffer& tokens, uint32_t i, uint32_t end) {
  while (i < end && !tokens.is_punct(i, ',')) i = tokens.tree_end(i);
  return i;
}

// "unexpected argument: «word»", with the argument it is a near miss of.
Error args_unexpected(const TokenBuffer& tokens, uint32_t at) {
  Error error = Error::at(args_span(tokens, at), "unexpected argument: " + tokens.text_of(at));
  error.meant = suggest_argument(syntax::ast::plain_name(tokens.text_of(at)));
  return error;
}

// What the arguments read so far asked for. A repeated argument is left
// out: the first one counts.
struct ArgsReader {
  ArgsReader(const TokenBuffer& t, uint32_t e, SpanTable& s) : tokens(t), end(e), spans(s) {}

  const TokenBuffer& tokens;
  uint32_t end;
  SpanTable& spans;
  MaybeSpan pinned_drop, unsafe_unpin, not_unpin, replace_span;
  uint32_t project = kNone, project_ref = kNone, replace_name = kNone;
  TokenBuffer runtime;
  bool crate_given = false;

  // Reads the argument at token `i` and leaves `i` after it.
  Status argument(uint32_t& i) {
    if (tokens.is_ident(i, "crate")) return crate_path(i);
    if (tokens.is_punct(i, '!')) return negative_unpin(i);
    if (!args_is_ident(tokens, i)) return args_expected(tokens, i, "identifier");
    uint32_t at = i++;
    Text word = syntax::ast::plain_name(tokens.text_of(at));
    if (word == "PinnedDrop" || word == "UnsafeUnpin" || word == "project" ||
        word == "project_ref" || word == "project_replace") {
      return named(word, at, i);
    }
    if (word == "Replace") {
      return Error::at(args_span(tokens, at),
                       "`Replace` argument was removed, use `project_replace` argument instead");
    }
    Error unexpected = args_unexpected(tokens, at);
    // A near miss is read as the argument it names in the help, so that the
    // code written for that argument adds no errors of its own. (`crate`
    // is not: the attribute found the derive through the default path.)
    Text meant = unexpected.meant;
    if (!meant.empty() && meant != "crate") (void)named(meant, at, i);
    return unexpected;
  }

  // The argument `word` (an argument's name, or `!Unpin`) written at token
  // `at`, with `i` after it.
  Status named(Text word, uint32_t at, uint32_t& i) {
    SpanId span = args_span(tokens, at);
    if (word == "PinnedDrop") {
      if (pinned_drop.present) return Error::at(span, "duplicate `PinnedDrop` argument");
      pinned_drop = MaybeSpan{true, span};
    } else if (word == "UnsafeUnpin") {
      if (unsafe_unpin.present) return Error::at(span, "duplicate `UnsafeUnpin` argument");
      unsafe_unpin = MaybeSpan{true, span};
    } else if (word == "!Unpin") {
      if (!not_unpin.present) not_unpin = MaybeSpan{true, span};
    } else if (word == "project" || word == "project_ref") {
      uint32_t& slot = word == "project" ? project : project_ref;
      Result<uint32_t> value = parse_value(tokens, i, end, at, slot != kNone);
      if (!value) return value.error();
      slot = *value;
    } else if (i < end && tokens.is_punct(i, '=')) {  // project_replace = Name
      Result<uint32_t> value = parse_value(tokens, i, end, at, replace_span.present);
      if (!value) return value.error();
      replace_name = *value;
      replace_span = MaybeSpan{true, spans.join(span, args_span(tokens, replace_name))};
    } else {  // project_replace
      if (replace_span.present) return Error::at(span, "duplicate `project_replace` argument");
      replace_span = MaybeSpan{true, span};
    }
    return Status();
  }

  // `crate = PATH`; a second one is left out unread.
  Status crate_path(uint32_t& i) {
    uint32_t at = i++;
    if (i >= end || !tokens.is_punct(i, '=')) {
      return Error::at(args_span(tokens, at), "expected `crate = <path>`, found `crate`");
    }
    ++i;
    if (crate_given) return Error::at(args_span(tokens, at), "duplicate `crate` argument");
    // Read apart: a malformed PATH leaves part of itself behind.
    TokenBuffer path;
    Result<uint32_t> path_end = read_crate_path(tokens, at, i, end, path);
    if (!path_end) return path_end.error();
    runtime = move(path);
    crate_given = true;
    i = *path_end;
    return Status();
  }

  // `!Unpin`.
  Status negative_unpin(uint32_t& i) {
    uint32_t bang = i++;
    if (i >= end) return Error::at(args_span(tokens, bang), "expected `!Unpin`, found `!`");
    if (!tokens.is_name(i, "Unpin")) {
      Error error = Error::at(args_span(tokens, i), "expected `Unpin`");
      // `!UnPin` is read as `!Unpin`, as a near miss of a name is.
      if (tokens[i].kind == TokenKind::Ident &&
          suggest_argument(syntax::ast::plain_name(tokens.text_of(i))) == "!Unpin") {
        error.meant = "!Unpin";
        if (!not_unpin.present) {
          not_unpin = MaybeSpan{true, spans.join(args_span(tokens, bang), args_span(tokens, i))};
        }
        ++i;
      }
      return error;
    }
    uint32_t unpin = i++;
    if (not_unpin.present) {
      return Error::spanned(tokens, bang, unpin + 1, "duplicate `!Unpin` argument");
    }
    not_unpin = MaybeSpan{true, spans.join(args_span(tokens, bang), args_span(tokens, unpin))};
    return Status();
  }
};

}  // namespace

Args parse_args_tokens(const TokenBuffer& tokens, uint32_t begin, uint32_t end, SpanTable& spans,
                       FirstError& mistake) {
  ArgsReader r(tokens, end, spans);

  // The argument at token `i`, then a `,` (also after the last one). An
  // argument that cannot be read is left out, up to the next `,`.
  uint32_t i = begin;
  while (i < end) {
    Status read = r.argument(i);
    if (!read) {
      mistake.note(move(read.error()));
      i = args_skip_argument(tokens, i, end);
    }
    if (i >= end) break;
    if (!tokens.is_punct(i, ',')) {
      mistake.note(args_expected(tokens, i, "`,`"));
      i = args_skip_argument(tokens, i, end);
      if (i >= end) break;
    }
    ++i;
  }

  // Arguments that cannot go together: the error names one, and the
  // expansion goes on without the part that gives way. A clashing name
  // gives way (its projection keeps a name of the derive's making).
  if (r.project != kNone && r.project_ref != kNone && tokens.same_name(r.project, r.project_ref)) {
    mistake.note(args_name_taken(tokens, r.project_ref, "project"));
    r.project_ref = kNone;
  }
  if (r.replace_name != kNone) {
    if (r.project != kNone && tokens.same_name(r.replace_name, r.project)) {
      mistake.note(args_name_taken(tokens, r.replace_name, "project"));
      r.replace_name = kNone;
    } else if (r.project_ref != kNone && tokens.same_name(r.replace_name, r.project_ref)) {
      mistake.note(args_name_taken(tokens, r.replace_name, "project_ref"));
      r.replace_name = kNone;
    }
  }
  // `PinnedDrop` decides whether the user's `#[pinned_drop]` block fits the
  // type; `project_replace` only adds a method.
  if (r.pinned_drop.present && r.replace_span.present) {
    mistake.note(Error::at(r.pinned_drop.span,
                           "arguments `PinnedDrop` and `project_replace` are mutually exclusive"));
    r.replace_span = MaybeSpan{};
    r.replace_name = kNone;
  }
  // A type that is never `Unpin` asks nothing of the user's `UnsafeUnpin`
  // promise.
  if (r.unsafe_unpin.present && r.not_unpin.present) {
    mistake.note(Error::at(r.unsafe_unpin.span,
                           "arguments `UnsafeUnpin` and `!Unpin` are mutually exclusive"));
    r.unsafe_unpin = MaybeSpan{};
  }

  Args args;
  if (!r.crate_given) append_default_runtime_path(r.runtime);
  args.runtime = move(r.runtime);
  args.runtime_given = r.crate_given;
  args.pinned_drop = r.pinned_drop;
  args.project = r.project;
  args.project_ref = r.project_ref;
  if (r.replace_span.present) {
    args.project_replace.kind = r.replace_name == kNone ? ProjReplace::Unnamed : ProjReplace::Named;
    args.project_replace.span_ = r.replace_span.span;
    args.project_replace.name = r.replace_name;
  }
  if (r.unsafe_unpin.present) args.unpin_impl = UnpinImpl{UnpinImpl::Unsafe, r.unsafe_unpin.span};
  if (r.not_unpin.present) args.unpin_impl = UnpinImpl{UnpinImpl::Negative, r.not_unpin.span};
  return args;
}

Result<Args> parse_args(NodeRef item, SpanTable& spans, FirstError& mistake) {
  if (NodeRef again = syntax::SliceExt::find(item, "zarnik")) {
    return Error::spanned(again.range(), "duplicate #[zarnik] attribute");
  }
  NodeRef first, second;
  for (NodeRef c : syntax::children(item)) {
    if (!c.is(NodeKind::Attr) || !syntax::ast::Attr(c).path().is_ident("pin")) continue;
    if (!first) {
      first = c;
    } else {
      second = c;
      break;
    }
  }
  if (!first) return Error::at(kCallSite, "#[zarnik] attribute has been removed");
  Result<PrivateArgs> read = read_private_args(first);
  if (!read) return read.error();
  if (second) {
    Result<PrivateArgs> again = read_private_args(second);
    if (!again) return again.error();
    return Error::spanned((read->present ? second : first).range(), "duplicate #[pin] attribute");
  }
  // Only a hand-written use of the hidden derive gets here: the item itself
  // carries a `#[pin(...)]` of its own.
  if (!read->present) {
    return Error::spanned(first.range(),
                          "#[pin] attribute may only be used on fields of structs or variants");
  }
  Args args = parse_args_tokens(first.tokens(), read->begin, read->end, spans, mistake);
  args.attribute_site = read->site;
  return args;
}

}  // namespace zarnik
