// The attribute rewrite.
#include "zarnik/attribute.h"

#include "macros.h"
#include "syntax/attr_lookup.h"
#include "syntax/grammar.h"
#include "syntax/parser.h"
#include "tokens/builder.h"
#include "utils/crate_path.h"

namespace zarnik {

namespace {

using syntax::NodeRef;
using syntax::Parser;
using syntax::Tree;

// The item as the attribute sees it: its outer attributes, parsed, and
// every token after them.
struct Input {
  Tree attrs_tree;  // root: a node whose children are the attributes
  TokenRange body;
  NodeRef attrs() const { return attrs_tree.root(); }
};

// Reads the attributes, then looks past a visibility for `struct` or `enum`.
Result<Input> parse_input(TokenRange input) {
  const TokenBuffer& tokens = *input.buffer;
  Result<Input> result{Input{Tree(tokens), TokenRange{}}};
  Input& in = *result;
  Parser p(tokens, input.begin, input.end, in.attrs_tree);
  Parser::Marker root = p.start(syntax::NodeKind::TokenTrees);
  bool ok = syntax::grammar::outer_attrs(p);
  p.finish(root);
  if (!ok) return p.error();
  in.body = TokenRange{&tokens, p.pos(), input.end};

  // The look-ahead parses the visibility into a scratch tree and drops it.
  Tree scratch(tokens);
  Parser ahead(tokens, p.pos(), input.end, scratch);
  Parser::Marker vis = ahead.start(syntax::NodeKind::TokenTrees);
  ok = syntax::grammar::visibility_opt(ahead);
  ahead.finish(vis);
  if (!ok) return ahead.error();
  if (!ahead.at_ident("struct") && !ahead.at_ident("enum")) {
    return Error::spanned(in.body, "#[zarnik] attribute may only be used on structs or enums");
  }
  return result;
}

}  // namespace

Status parse_attribute(TokenRange args, TokenRange input, TokenBuffer& out) {
  Result<Input> parsed = parse_input(input);
  if (!parsed) return parsed.error();
  const Input& in = *parsed;
  if (NodeRef pin = syntax::SliceExt::find(in.attrs(), "pin")) {
    return Error::spanned(pin.range(),
                          "#[pin] attribute may only be used on fields of structs or variants");
  }
  if (NodeRef again = syntax::SliceExt::find(in.attrs(), "zarnik")) {
    return Error::spanned(again.range(), "duplicate #[zarnik] attribute");
  }
  // The derive is reached through the runtime crate, wherever it is; the
  // other arguments are the derive's to read.
  TokenBuffer runtime;
  Status path = find_crate_path(*args.buffer, args.begin, args.end, runtime);
  if (!path) return path;
  TokenBuilder b(out);
  b.append(*input.buffer, input.begin, in.body.begin);
  b.q("#[derive(");
  b.append(runtime, 0, runtime.size()).q("::__private::__ZarnikInternalDerive)]");
  b.q("#[pin(__private(").append(args).q("))]");
  b.append(in.body);
  return Status();
}

void attribute(MacroCall& call, TokenBuffer& out) {
  Status s = parse_attribute(call.args, call.item, out);
  if (!s) {
    out = TokenBuffer();
    // A struct or an enum stands where items do; anything else may be in an
    // impl or a trait.
    if (parse_input(call.item)) {
      append_item_compile_error(out, s.error());
    } else {
      append_compile_error(out, s.error());
    }
  }
}

}  // namespace zarnik
