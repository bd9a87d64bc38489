// The hidden derive `__ZarnikInternalDerive`: parses the item, rewrites
// `Self` in it, builds the context and has the struct or enum expanded.
#include "macros.h"
#include "syntax/ast.h"
#include "syntax/parse.h"
#include "syntax/printer.h"
#include "tokens/builder.h"
#include "utils/replace_receiver.h"
#include "zarnik/derive/context.h"
#include "zarnik/derive/enums.h"
#include "zarnik/derive/hygiene.h"
#include "zarnik/derive/names.h"
#include "zarnik/derive/output.h"
#include "zarnik/derive/structs.h"

namespace zarnik {

namespace projection {

namespace {

bool mentions_self(TokenRange r) {
  const TokenBuffer& tokens = *r.buffer;
  for (uint32_t i = r.begin; i < r.end; ++i) {
    if (utils::is_self_word(tokens, i)) return true;
  }
  return false;
}

}  // namespace

// Writes the derive's output for the item `input` to `out`, or returns the
// first error. A mistake in the arguments, which the expansion leaves out,
// goes to `mistake`.
Status parse_derive(TokenRange input, SpanTable& spans, TokenBuffer& out, FirstError& mistake) {
  Result<syntax::Tree> parsed = syntax::parse(input, syntax::Entry::Item);
  if (!parsed) return parsed.error();
  syntax::NodeRef original = parsed->root();
  bool is_struct = original.is(syntax::NodeKind::Struct);
  if (!is_struct && !original.is(syntax::NodeKind::Enum)) {
    return Error::spanned(input, "#[zarnik] attribute may only be used on structs or enums");
  }
  // The compiler rejects a name declared twice at the item itself; whatever
  // the derive made of the item would add an error for each use of it.
  if (has_duplicate_names(original)) return Status();

  // `Self` means the item's type: `Foo<'a, T, N>`.
  TokenBuffer self_ty;
  {
    syntax::ast::Struct s(original);
    syntax::ast::Enum e(original);
    uint32_t ident = is_struct ? s.ident() : e.ident();
    if (ident == kNone) return internal_error("item without a name");
    TokenBuilder b(self_ty);
    b.append(*input.buffer, ident, ident + 1);
    syntax::print_type_generics(b,
                                syntax::Generics{is_struct ? s.generics() : e.generics(), {}, {}});
  }
  // Only the words `Self` and `self` are ever rewritten: an item without
  // them (most items) is its own rewrite, and its tree is already parsed.
  // Otherwise the item's tree gives the new one.
  TokenBuffer rewritten;
  Result<syntax::Tree> replaced = syntax::Tree(rewritten);
  syntax::NodeRef root = original;
  if (mentions_self(input)) {
    rewritten.tokens.reserve(input.end - input.begin);
    replaced =
        utils::replace_self_in_tree(original, TokenRange{&self_ty, 0, self_ty.size()}, rewritten);
    if (!replaced)
      return internal_error("the item does not parse after `Self` was replaced: " +
                            replaced.error().message);
    root = replaced->root();
    if (!root.is(original.kind())) return internal_error("`Self` replacement changed the item");
  }

  Context cx;
  Status made = cx.init(root, is_struct ? TypeKind::Struct : TypeKind::Enum, spans, mistake);
  if (!made) return made;
  // The output is some 500 tokens of impls and checks, and about ten
  // tokens for each of the item's (measured: 750 tokens for a 25-token
  // struct, 1911 for a 200-token one).
  GenerateTokens generate(cx, out, 600 + 10 * (input.end - input.begin));
  Status expanded = is_struct
                        ? parse_struct(cx, syntax::ast::Struct(root).fields(), spans, generate)
                        : parse_enum(cx, syntax::ast::Enum(root).variants(), spans, generate);
  if (!expanded) return expanded;
  resolve_at_call_site(cx, out, spans);
  return Status();
}

}  // namespace projection

// A mistake in the arguments is reported beside the expansion made without
// it, so that the code using the projections adds no errors of its own; an
// error that ends the expansion is reported alone, unless such a mistake
// came before it.
void derive(MacroCall& call, TokenBuffer& out) {
  FirstError mistake;
  Status s = projection::parse_derive(call.item, call.spans, out, mistake);
  if (!s) out = TokenBuffer();
  // A derive's output stands where items do.
  if (mistake.present()) {
    append_item_compile_error(out, mistake.error());
  } else if (!s) {
    append_item_compile_error(out, s.error());
  }
}

}  // namespace zarnik
