// Rewriting `Self` and `self` so that code moved out of an impl (or built
// from an item's fields) no longer depends on them: `Self` becomes the
// concrete self type and a lone `self` becomes `__self`, in the syntax tree
// and inside the tokens of macro invocations without `fn`.
#pragma once

#include "error.h"
#include "syntax/graft.h"
#include "syntax/tree.h"
#include "syntax/visitor.h"
#include "tokens/builder.h"
#include "tokens/token.h"

namespace zarnik::utils {

// Whether token `i` is the word `Self` or `self` (or `r#Self`, `r#self`:
// see TokenBuffer::is_name), which every rewrite starts from; checked for
// each token of an item, hence by hand.
inline bool is_self_word(const TokenBuffer& tokens, uint32_t i) {
  const Token& t = tokens[i];
  if (t.kind != TokenKind::Ident || (t.text_length != 4 && t.text_length != 6)) return false;
  const char* s = tokens.text.data() + t.text_offset;
  if (t.text_length == 6) {
    if (s[0] != 'r' || s[1] != '#') return false;
    s += 2;
  }
  return (s[0] == 'S' || s[0] == 's') && s[1] == 'e' && s[2] == 'l' && s[3] == 'f';
}

// Trees are immutable, so every rewrite is recorded in `edits` as the
// replacement of a token range; `Edits::apply` prints the changed node.
//
//   Self                  ->  Foo<T>          (a type)
//   Self::Assoc           ->  <Foo<T>>::Assoc (a type, expression or pattern path)
//   Self { a } / Self(x)  ->  Foo::<T> { a } / Foo::<T>(x)
//   self                  ->  __self          (a path of one segment)
//   m!(Self::new(self))   ->  m!(<Foo<T>>::new(__self))  (unless the tokens hold `fn`)
//
// Items nested in the walked tree keep their own `Self` and `self`; only a
// nested `macro_rules!` definition has its body rewritten.
class ReplaceReceiver {
 public:
  // `self_ty` is the tokens of the self type, a path type such as `Foo<'a, T>`;
  // they must outlive the replacer, like `edits`.
  ReplaceReceiver(TokenRange self_ty, syntax::Edits& edits);

  // Records the rewrite of the subtree at `node` in the edits. The node
  // itself is entered even when it is an item.
  void visit(syntax::NodeRef node);

  // The self type re-spanned: every top-level token carries `span`.
  void self_ty(TokenBuilder& out, SpanId span) const;

  // `Self::rest` (a path without a qualified self) becomes `<Foo<T>>::rest`;
  // a path of the single segment `Self` gets `self_to_expr_path` instead.
  // Both return whether the path began with `Self` and was rewritten.
  bool self_to_qself(syntax::NodeRef path);
  // `Self` or `Self::rest` becomes `Foo::<T>` or `Foo::<T>::rest`.
  bool self_to_expr_path(syntax::NodeRef path);

  // Appends tokens [begin, end) to `out` with `Self` and `self` rewritten
  // token by token; returns whether anything changed (when not, `out` got
  // exact copies).
  bool visit_token_stream(const TokenBuffer& tokens, uint32_t begin, uint32_t end,
                          TokenBuffer& out) const;
  // The macro rule for the arguments of one invocation (a DelimArgs node):
  // left alone when they contain `fn`, otherwise rewritten when anything
  // changes.
  void visit_macro_args(syntax::NodeRef delim_args);

  // The path form of the self type for `span`, as an expression needs it:
  // `Foo::<T>` for `Foo<T>`, with `::` (call site) before every segment's
  // `<`, and without a qualified self.
  void self_ty_expr_path(TokenBuilder& out, SpanId span) const;

  syntax::Edits& edits() { return edits_; }

  // The walk records each node whose shape a rewrite may change, for
  // syntax::graft: a type `Self` replaced by the self type is a copy of the
  // self type's tree; any other such node is parsed again.
  void note_graft(syntax::NodeId node) { grafts_.push_back(syntax::Graft{node}); }
  void note_self_type(syntax::NodeId path_type);
  const Array<syntax::Graft>& grafts() const { return grafts_; }

 private:
  TokenRange self_ty_;
  syntax::Edits& edits_;
  Array<syntax::Graft> grafts_;
  syntax::Tree self_tree_;  // parsed at the first type `Self`; empty when it does not parse
  bool self_tree_parsed_ = false;
};

// Appends the tokens of `node`, the root of its tree, to `out` with `Self`
// and `self` rewritten, and returns the tree that parsing `out` would give,
// made from the tree of `node` (see syntax::graft); it refers to `out`.
// Fails as that parse would.
Result<syntax::Tree> replace_self_in_tree(syntax::NodeRef node, TokenRange self_ty,
                                          TokenBuffer& out);

}  // namespace zarnik::utils
