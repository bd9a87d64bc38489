// Finding and parsing the arguments of `#[zarnik]` in the private attribute.
#include "zarnik/args.h"

#include "macros.h"
#include "syntax/ast.h"
#include "syntax/parser.h"
#include "utils/attrs.h"
#include "utils/crate_path.h"

namespace zarnik {

namespace {

using syntax::NodeKind;
using syntax::NodeRef;
using syntax::Parser;

// An identifier as the argument grammar reads one: keywords and `_` are not.
bool args_at_ident(const Parser& p) {
  return p.at_plain_ident() && p.tokens().text_of(p.pos()) != "_";
}

// Fails with the parser's error for a missing identifier.
Error args_expected_ident(Parser& p) {
  p.expected("identifier");
  return p.error();
}

SpanId args_span(const TokenBuffer& tokens, uint32_t i) { return tokens.tree_span(i); }

// What reading one `#[pin(...)]` attribute found: the private argument
// tokens, or none when the attribute carries none.
struct PrivateArgs {
  bool present = false;
  uint32_t begin = 0, end = 0;
  SpanId site = kCallSite;  // of `__private`
};

// `#[pin(__private(args))]`: anything else inside the parentheses that is a
// single identifier, or `__private` without a group, carries no arguments;
// more tokens than that are an error.
Result<PrivateArgs> read_private_args(NodeRef attr) {
  const TokenBuffer& tokens = attr.tokens();
  syntax::ast::Attr view(attr);
  syntax::Tree scratch(tokens);
  Parser p(tokens, attr.begin(), attr.end(), scratch);
  p.bump();  // `#`
  if (!p.enter(Delimiter::Bracket)) return internal_error("attribute without brackets");
  if (p.at_ident("unsafe") && p.at_open(Delimiter::Parenthesis, 1)) {
    p.bump();
    if (!p.enter(Delimiter::Parenthesis)) return internal_error("unsafe attribute");
  }
  while (!p.at_end() && p.pos() < view.path().node().end()) p.bump();
  if (!utils::ParseBufferExt::parenthesized(p)) return p.error();
  PrivateArgs found;
  if (args_at_ident(p)) {
    bool is_private = p.at_ident("__private");
    SpanId site = tokens[p.pos()].span;
    p.bump();
    if (is_private && p.at_open(Delimiter::Parenthesis)) {
      uint32_t open = p.pos();
      found = PrivateArgs{true, open + 1, tokens[open].partner, site};
      p.bump();
    }
  }
  if (!p.leave()) return p.error();
  return found;
}

// `name = Name` after the identifier `name` (at token `name_at`); `given`
// says whether the same argument came before.
Result<uint32_t> parse_value(Parser& p, uint32_t name_at, bool given) {
  const TokenBuffer& tokens = p.tokens();
  Text name = tokens.text_of(name_at);
  if (p.at_end()) {
    return Error::at(args_span(tokens, name_at),
                     "expected `" + name + " = <identifier>`, found `" + name + "`");
  }
  uint32_t eq = p.pos();
  if (!p.expect_punct('=')) return p.error();
  if (p.at_end()) {
    return Error::spanned(tokens, name_at, eq + 1,
                          "expected `" + name + " = <identifier>`, found `" + name + " =`");
  }
  if (!args_at_ident(p)) return args_expected_ident(p);
  uint32_t value = p.pos();
  p.bump();
  if (given) {
    return Error{"duplicate `" + name + "` argument", args_span(tokens, name_at),
                 args_span(tokens, value)};
  }
  return value;
}

}  // namespace

Result<Args> parse_args_tokens(const TokenBuffer& tokens, uint32_t begin, uint32_t end,
                               SpanTable& spans) {
  syntax::Tree scratch(tokens);
  Parser p(tokens, begin, end, scratch);
  MaybeSpan pinned_drop, unsafe_unpin, not_unpin, replace_span;
  uint32_t project = kNone, project_ref = kNone, replace_name = kNone;
  TokenBuffer runtime;
  bool crate_given = false;

  while (!p.at_end()) {
    if (p.at_ident("crate")) {
      uint32_t at = p.pos();
      p.bump();
      if (!p.at_punct('=')) {
        return Error::at(args_span(tokens, at), "expected `crate = <path>`, found `crate`");
      }
      p.bump();
      if (crate_given) return Error::at(args_span(tokens, at), "duplicate `crate` argument");
      crate_given = true;
      Result<uint32_t> path_end = read_crate_path(tokens, at, p.pos(), end, runtime);
      if (!path_end) return path_end.error();
      while (p.pos() < *path_end) p.bump();
    } else if (p.at_punct('!')) {
      uint32_t bang = p.pos();
      p.bump();
      if (p.at_end()) return Error::at(args_span(tokens, bang), "expected `!Unpin`, found `!`");
      if (!tokens.is_name(p.pos(), "Unpin")) {
        return Error::at(args_span(tokens, p.pos()), "expected `Unpin`");
      }
      uint32_t unpin = p.pos();
      p.bump();
      if (not_unpin.present) {
        return Error::spanned(tokens, bang, unpin + 1, "duplicate `!Unpin` argument");
      }
      not_unpin = MaybeSpan{true, spans.join(args_span(tokens, bang), args_span(tokens, unpin))};
    } else {
      if (!args_at_ident(p)) return args_expected_ident(p);
      uint32_t at = p.pos();
      SpanId span = args_span(tokens, at);
      Text word = syntax::ast::plain_name(tokens.text_of(at));
      p.bump();
      if (word == "PinnedDrop") {
        if (pinned_drop.present) return Error::at(span, "duplicate `PinnedDrop` argument");
        pinned_drop = MaybeSpan{true, span};
      } else if (word == "UnsafeUnpin") {
        if (unsafe_unpin.present) return Error::at(span, "duplicate `UnsafeUnpin` argument");
        unsafe_unpin = MaybeSpan{true, span};
      } else if (word == "project" || word == "project_ref") {
        uint32_t& slot = word == "project" ? project : project_ref;
        Result<uint32_t> value = parse_value(p, at, slot != kNone);
        if (!value) return value.error();
        slot = *value;
      } else if (word == "project_replace" && p.at_punct('=')) {
        Result<uint32_t> value = parse_value(p, at, replace_span.present);
        if (!value) return value.error();
        replace_name = *value;
        replace_span = MaybeSpan{true, spans.join(span, args_span(tokens, replace_name))};
      } else if (word == "project_replace") {
        if (replace_span.present) return Error::at(span, "duplicate `project_replace` argument");
        replace_span = MaybeSpan{true, span};
      } else if (word == "Replace") {
        return Error::at(span,
                         "`Replace` argument was removed, use `project_replace` argument instead");
      } else {
        return Error::at(span, "unexpected argument: " + tokens.text_of(at));
      }
    }
    if (p.at_end()) break;
    if (!p.expect_punct(',')) return p.error();
  }

  if (project != kNone || project_ref != kNone) {
    if (project != kNone && project_ref != kNone && tokens.same_name(project, project_ref)) {
      return Error::at(
          args_span(tokens, project_ref),
          "name `" + tokens.text_of(project_ref) + "` is already specified by `project` argument");
    }
    if (replace_name != kNone) {
      if (project != kNone && tokens.same_name(replace_name, project)) {
        return Error::at(args_span(tokens, replace_name),
                         "name `" + tokens.text_of(replace_name) +
                             "` is already specified by `project` argument");
      }
      if (project_ref != kNone && tokens.same_name(replace_name, project_ref)) {
        return Error::at(args_span(tokens, replace_name),
                         "name `" + tokens.text_of(replace_name) +
                             "` is already specified by `project_ref` argument");
      }
    }
  }
  if (pinned_drop.present && replace_span.present) {
    return Error::at(pinned_drop.span,
                     "arguments `PinnedDrop` and `project_replace` are mutually exclusive");
  }

  Args args;
  if (!crate_given) append_default_runtime_path(runtime);
  args.runtime = move(runtime);
  args.runtime_given = crate_given;
  args.pinned_drop = pinned_drop;
  args.project = project;
  args.project_ref = project_ref;
  if (replace_span.present) {
    args.project_replace.kind = replace_name == kNone ? ProjReplace::Unnamed : ProjReplace::Named;
    args.project_replace.span_ = replace_span.span;
    args.project_replace.name = replace_name;
  }
  if (unsafe_unpin.present && not_unpin.present) {
    return Error::at(unsafe_unpin.span,
                     "arguments `UnsafeUnpin` and `!Unpin` are mutually exclusive");
  }
  if (unsafe_unpin.present) args.unpin_impl = UnpinImpl{UnpinImpl::Unsafe, unsafe_unpin.span};
  if (not_unpin.present) args.unpin_impl = UnpinImpl{UnpinImpl::Negative, not_unpin.span};
  return args;
}

Result<Args> parse_args(NodeRef item, SpanTable& spans) {
  if (NodeRef again = utils::SliceExt::find(item, "zarnik")) {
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
  Result<Args> args = parse_args_tokens(first.tokens(), read->begin, read->end, spans);
  if (args) args->attribute_site = read->site;
  return args;
}

}  // namespace zarnik
