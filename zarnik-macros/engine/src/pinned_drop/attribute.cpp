// The `#[pinned_drop]` handler: parse the block, reject arguments and any
// malformed block with one diagnostic, expand a valid one (also beside the
// diagnostic about its arguments).
#include "macros.h"
#include "pinned_drop/pinned_drop.h"
#include "syntax/parse.h"
#include "syntax/printer.h"
#include "tokens/builder.h"
#include "utils/crate_path.h"

namespace zarnik::pinned_drop {

using syntax::NodeKind;
using syntax::NodeRef;
namespace ast = syntax::ast;

namespace attribute_detail {

// Keeps the type's `PinnedDrop` implemented after an error, so that the
// generated `Drop` does not add a second error about a missing one:
// "impl «impl_generics» ::zarnik::__private::PinnedDrop for «self_ty»
// «where_clause» {}" (the trait's `drop` has an empty default)
void append_placeholder(ast::Impl item, const TokenBuffer& runtime, TokenBuffer& out) {
  NodeRef self_ty = ast::strip_invisible_type(item.self_type());
  if (!self_ty.is(NodeKind::PathType)) return;
  const Binding bound[] = {{"runtime", TokenRange{&runtime, 0, runtime.size()}}};
  TokenBuilder b(out, Bindings{bound, 1});
  b.q("impl");
  syntax::print_impl_generics(b, syntax::Generics{item.generics(), {}, {}});
  b.q("#runtime::__private::PinnedDrop for").append(self_ty.range());
  syntax::print_where_clause(b, item.where_clause());
  b.q("{}");
}

// A rejected block's first acceptable `fn drop`, expanded in a block of its
// own: the block's head without `unsafe` and without a second
// `#[pinned_drop]`, and that one method. The method stays in the program,
// and with it the uses of the names it imports, which would otherwise be
// reported as unused (and break the block once fixed, if removed). Appends
// nothing and returns false when there is no such method or the smaller
// block is rejected too.
bool append_salvaged(ast::Impl item, const TokenBuffer& runtime, SpanTable& spans,
                     TokenBuffer& out) {
  const TokenBuffer& t = item.tokens();
  NodeRef block = item.node();
  NodeRef items = item.items();
  if (!items.valid() || !t.is_open(items.begin(), Delimiter::Brace)) return false;
  NodeRef method;
  for (NodeRef c : syntax::children(items)) {
    if (!c.is(NodeKind::Fn)) continue;
    ast::Fn f(c);
    if (f.body().valid() && validate_sig(f)) {
      method = c;
      break;
    }
  }
  if (!method.valid()) return false;
  TokenBuffer smaller;
  smaller.tokens.reserve(method.end() - block.begin());
  uint32_t from = block.begin();
  for (NodeRef c : syntax::children(block)) {
    if (!c.is(NodeKind::Attr) || !ast::Attr(c).path().is_ident("pinned_drop")) continue;
    smaller.append(t, from, c.begin());
    from = c.end();
  }
  uint32_t unsafe_token = item.unsafe_token();
  if (unsafe_token != kNone && unsafe_token >= from) {
    smaller.append(t, from, unsafe_token);
    from = unsafe_token + 1;
  }
  smaller.append(t, from, items.begin());
  smaller.push_open(Delimiter::Brace, t[items.begin()].span, t[items.begin()].group_span);
  smaller.append(t, method.begin(), method.end());
  smaller.push_close(t[t[items.begin()].partner].span);
  Result<syntax::Tree> tree =
      syntax::parse(TokenRange{&smaller, 0, smaller.size()}, syntax::Entry::Impl);
  if (!tree) return false;
  ast::Impl salvaged(tree->root());
  if (!salvaged || !validate_impl(salvaged)) return false;
  TokenBuffer expanded;
  if (!expand_impl(salvaged, runtime, spans, expanded)) return false;
  out.append(expanded, 0, expanded.size());
  return true;
}

// The arguments: nothing, or `crate = PATH` and perhaps a comma. Appends
// the runtime crate's path to `runtime` (the default one when not given),
// unless PATH is malformed.
Status read_args(TokenRange args, TokenBuffer& runtime) {
  const TokenBuffer& tokens = *args.buffer;
  uint32_t rest = args.begin;
  if (rest + 1 < args.end && tokens.is_ident(rest, "crate") && tokens.is_punct(rest + 1, '=')) {
    Result<uint32_t> path_end = read_crate_path(tokens, rest, rest + 2, args.end, runtime);
    if (!path_end) return path_end.error();
    rest = *path_end;
    if (rest < args.end) ++rest;  // the `,` after PATH
  } else {
    append_default_runtime_path(runtime);
  }
  if (rest == args.end) return Status();
  TokenRange unexpected{&tokens, rest, args.end};
  return Error::spanned(unexpected, "unexpected argument: `" + to_display(unexpected) + "`");
}

// A block whose items do not parse (the compiler has reported them; the
// parser here reports where it stopped) still names its type in its head:
// the head with empty braces parses on its own and gets the placeholder.
void append_placeholder_for_head(TokenRange item, const TokenBuffer& runtime, TokenBuffer& out) {
  const TokenBuffer& t = *item.buffer;
  uint32_t last = kNone;
  for (uint32_t i = item.begin; i < item.end; i = t.tree_end(i)) last = i;
  if (last == kNone || !t.is_open(last, Delimiter::Brace)) return;
  TokenBuffer head;
  head.tokens.reserve(last - item.begin + 2);
  TokenBuilder(head).append(t, item.begin, last);
  head.push_open(Delimiter::Brace, t[last].span, t[last].group_span);
  head.push_close(t[t[last].partner].span);
  Result<syntax::Tree> tree = syntax::parse(TokenRange{&head, 0, head.size()}, syntax::Entry::Impl);
  if (!tree) return;
  ast::Impl impl(tree->root());
  if (impl) append_placeholder(impl, runtime, out);
}

}  // namespace attribute_detail

void attribute(TokenRange args, ast::Impl item, SpanTable& spans, TokenBuffer& out) {
  TokenBuffer runtime;
  Status read = attribute_detail::read_args(args, runtime);
  // Without a runtime path, an expansion or a placeholder could only add an
  // error.
  bool known_runtime = runtime.size() != 0;
  // A wrong argument does not stop a valid block from being expanded: the
  // user's method stays in the program, and with it the uses of the names
  // it imports, which would otherwise be reported as unused.
  Status status = known_runtime ? validate_impl(item) : read;
  if (status) {
    TokenBuffer expanded;
    status = expand_impl(item, runtime, spans, expanded);
    if (status) {
      if (!read) append_item_compile_error(out, read.error());
      out.append(expanded, 0, expanded.size());
      return;
    }
  }
  // An implementation stands where items do.
  append_item_compile_error(out, read ? status.error() : read.error());
  if (!item || !known_runtime) return;
  if (!attribute_detail::append_salvaged(item, runtime, spans, out)) {
    attribute_detail::append_placeholder(item, runtime, out);
  }
}

void entry(MacroCall& call, TokenBuffer& out) {
  Result<syntax::Tree> tree = syntax::parse(call.item, syntax::Entry::Impl);
  if (!tree) {
    append_compile_error(out, tree.error());
    // The parser's error is the one reported; the arguments only say where
    // the runtime crate is, for the placeholder.
    TokenBuffer runtime;
    (void)attribute_detail::read_args(call.args, runtime);
    if (runtime.size() != 0) attribute_detail::append_placeholder_for_head(call.item, runtime, out);
    return;
  }
  ast::Impl item(tree->root());
  if (!item) {
    append_compile_error(out, internal_error("the parsed block is not an implementation"));
    return;
  }
  attribute(call.args, item, call.spans, out);
}

}  // namespace zarnik::pinned_drop
