// The `#[pinned_drop]` handler: parse the block, reject arguments and any
// malformed block with one diagnostic, expand a valid one.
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
  Status status = attribute_detail::read_args(args, runtime);
  // Without a runtime path, a placeholder could only add an error.
  bool known_runtime = runtime.size() != 0;
  if (status) status = validate_impl(item);
  if (status) {
    TokenBuffer expanded;
    status = expand_impl(item, runtime, spans, expanded);
    if (status) {
      out.append(expanded, 0, expanded.size());
      return;
    }
  }
  // An implementation stands where items do.
  append_item_compile_error(out, status.error());
  if (item && known_runtime) attribute_detail::append_placeholder(item, runtime, out);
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
