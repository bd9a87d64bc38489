// The rewrite of a valid `#[pinned_drop]` block. The user's `drop` becomes
// an `unsafe fn` of the hidden trait that only calls a safe inner function
// `__drop_inner`, which holds the user's body with `Self` and `self`
// replaced:
//
//   #[doc(hidden)]
//   impl<T> ::zarnik::__private::PinnedDrop for Foo<T> {
//       unsafe fn drop(self: Pin<&mut Self>) {
//           fn __drop_inner<T>(__self: Pin<&mut Foo<T>>) { fn __drop_inner() {} ... }
//           __drop_inner(self);
//       }
//   }
//
// The empty nested `__drop_inner` shadows the outer one inside the body, so
// the user's code cannot call its own destructor again.
//
// The inner function keeps the user's spans, so that the lints on the body
// report as without the macro. Only its `fn` is located at the name `drop`:
// clippy takes a function whose source text does not start the way the
// function does (`fn`) for one a macro made, and its lints about the
// function itself (`single_call_fn`, `missing_const_for_fn`) stay quiet on
// it without an allowance, which a crate's `forbid` would reject. The call
// site's resolution would quiet them too, but also the lints that clippy
// runs over the function's body (`needless_return`, `too_many_lines`).
#include <initializer_list>

#include "macros.h"
#include "pinned_drop/pinned_drop.h"
#include "tokens/builder.h"
#include "utils/replace_receiver.h"

namespace zarnik::pinned_drop {

using syntax::NodeKind;
using syntax::NodeRef;
namespace ast = syntax::ast;

namespace expand_detail {

// Token positions of the method that the rewrite cuts at.
struct MethodParts {
  ast::Fn fn;
  uint32_t head_end;  // after the attributes and the visibility
  uint32_t fn_token;
  uint32_t name;
  uint32_t unsafe_at;  // where `unsafe` goes: before the ABI, else before `fn`
  NodeRef params;
  ast::SelfParam receiver;
  NodeRef receiver_ty;
  NodeRef body;
  uint32_t body_open, body_inner_end, body_close;  // `{`, after its inner attributes, `}`
};

Result<MethodParts> method_parts(NodeRef method) {
  MethodParts m{};
  m.fn = ast::Fn(method);
  if (!m.fn) return internal_error("the first item of a #[pinned_drop] block is not a function");
  const TokenBuffer& tokens = method.tokens();
  m.head_end = method.begin();
  for (NodeRef c : syntax::children(method)) {
    if (!c.is(NodeKind::Attr) && !c.is(NodeKind::Visibility)) break;
    m.head_end = c.end();
  }
  m.fn_token = m.fn.fn_token();
  if (m.fn_token == kNone) return internal_error("function without `fn`");
  m.name = m.fn.ident();
  if (m.name == kNone) return internal_error("function without a name");
  NodeRef abi = method.child(NodeKind::Abi);
  m.unsafe_at = abi.valid() ? abi.begin() : m.fn_token;
  m.params = m.fn.params();
  if (!m.params.valid()) return internal_error("function without parameters");
  m.receiver = ast::SelfParam(m.params.first_child());
  m.receiver_ty = m.receiver.type();
  if (!m.receiver || !m.receiver_ty.valid() || m.receiver.self_token() == kNone) {
    return internal_error("`drop` without a typed `self` receiver");
  }
  m.body = m.fn.body();
  if (!m.body.valid()) return internal_error("`drop` without a body");
  m.body_open = kNone;
  for (uint32_t k = m.body.begin(); k < m.body.end(); k = tokens.tree_end(k)) {
    if (tokens.is_open(k, Delimiter::Brace)) {
      m.body_open = k;
      break;
    }
  }
  if (m.body_open == kNone) return internal_error("function body without braces");
  m.body_close = tokens[m.body_open].partner;
  m.body_inner_end = m.body_open + 1;
  for (NodeRef c : syntax::children(m.body)) {
    if (c.is(NodeKind::Attr) && c.begin() > m.body_open) m.body_inner_end = c.end();
  }
  return m;
}

// A lint expectation, `#[expect(...)]` or a `cfg_attr` that may make one.
// Each goes to one of the two functions, as a second copy would be a second
// expectation that the lints meet only once: the method's and the body's to
// the unsafe method, in which the inner function is nested, the receiver's
// to the inner function's receiver, which is the binding the body uses.
bool is_expectation(NodeRef attr) {
  ast::Path path = ast::Attr(attr).path();
  if (path.is_ident("expect")) return true;
  if (!path.is_ident("cfg_attr")) return false;
  const TokenBuffer& tokens = attr.tokens();
  for (uint32_t i = attr.begin(); i < attr.end(); ++i) {
    if (tokens.is_name(i, "expect")) return true;
  }
  return false;
}

// Appends the attributes that lead `node`, its lint expectations left out;
// returns where its tokens after them begin.
uint32_t append_attrs_but_expectations(TokenBuilder& b, NodeRef node) {
  const TokenBuffer& tokens = node.tokens();
  uint32_t after = node.begin();
  for (NodeRef c : syntax::children(node)) {
    if (!c.is(NodeKind::Attr)) break;
    if (!is_expectation(c)) b.append(tokens, c.begin(), c.end());
    after = c.end();
  }
  return after;
}

// The unsafe method: the user's signature with `unsafe` added and `mut`
// and any lint expectation dropped from the receiver, calling the inner
// function.
void emit_method(const MethodParts& m, ast::Impl block, TokenBuffer& out);

// The generic parameters of the block and then of the method (`drop<'a>`),
// lifetimes first, with `Self` replaced: "<'b, 'a, T>".
void emit_merged_generics(ast::GenericParams outer, ast::GenericParams inner, TokenRange self_ty,
                          TokenBuffer& out) {
  TokenBuilder b(out);
  b.q("<");
  for (bool lifetimes : {true, false}) {
    for (ast::GenericParams list : {outer, inner}) {
      if (!list) continue;
      for (NodeRef param : list.params()) {
        if (param.is(NodeKind::LifetimeParam) != lifetimes) continue;
        utils::replace_self(param, self_ty, out);
        b.q(",");
      }
    }
  }
  b.q(">");
}

// The predicates of both where clauses, with `Self` replaced.
void emit_merged_where(ast::WhereClause outer, ast::WhereClause inner, TokenRange self_ty,
                       TokenBuffer& out) {
  TokenBuilder b(out);
  bool any = false;
  for (ast::WhereClause w : {outer, inner}) {
    if (!w) continue;
    for (NodeRef pred : w.predicates()) {
      if (!any) b.q("where");
      any = true;
      utils::replace_self(pred, self_ty, out);
      b.q(",");
    }
  }
}

// "«method_attrs» «vis» fn __drop_inner «generics'» («param») «output'»
// «where_clause'» { «inner_attrs» fn __drop_inner() {} «stmts'» }", where
// the generics and the where clause are the block's, followed by the
// method's own (`fn drop<'a>(self: Pin<&'a mut Self>)`), and the attributes
// are the method's but its lint expectations.
void emit_drop_inner(const MethodParts& m, ast::Impl block, TokenBuffer& out) {
  const TokenBuffer& tokens = block.tokens();
  // `Self` becomes the self type as written inside a macro's invisible
  // group, so that its expression form `Foo::<T>` can be made from it.
  TokenRange self_ty = ast::strip_invisible_type(block.self_type()).range();
  TokenBuilder b(out);
  uint32_t head = append_attrs_but_expectations(b, m.fn.node());
  b.append(tokens, head, m.fn_token);
  b.ident("fn", tokens[m.name].span);
  b.ident("__drop_inner");
  ast::GenericParams own_generics = m.fn.generics();
  bool merged = (own_generics && own_generics.count() != 0) || m.fn.where_clause();
  if (merged) {
    emit_merged_generics(block.generics(), own_generics, self_ty, out);
  } else if (ast::GenericParams generics = block.generics()) {
    utils::replace_self(generics.node(), self_ty, out);
  }
  b.append(tokens, m.params.begin(), m.params.begin() + 1);  // `(`
  for (NodeRef c : syntax::children(m.receiver.node())) {
    if (c.is(NodeKind::Attr)) utils::replace_self(c, self_ty, out);
  }
  uint32_t mut_token = m.receiver.mut_token();
  if (mut_token != kNone) b.append(tokens, mut_token, mut_token + 1);
  b.ident("__self", tokens[m.receiver.self_token()].span);
  b.q(":");
  utils::replace_self(m.receiver_ty, self_ty, out);
  b.append(tokens, m.receiver.node().end(), m.params.end());  // `,`? `)`
  if (NodeRef ret = m.fn.ret_type()) utils::replace_self(ret, self_ty, out);
  if (merged) {
    emit_merged_where(block.where_clause(), m.fn.where_clause(), self_ty, out);
  } else if (ast::WhereClause where = block.where_clause()) {
    utils::replace_self(where.node(), self_ty, out);
  }
  b.append(tokens, m.body.begin(), m.body_open + 1);
  for (NodeRef c : syntax::children(m.body)) {
    if (c.is(NodeKind::Attr) && c.begin() > m.body_open && !is_expectation(c)) {
      b.append(tokens, c.begin(), c.end());
    }
  }
  b.q("fn __drop_inner() {}");
  syntax::Edits edits;
  utils::ReplaceReceiver rr(self_ty, edits);
  for (NodeRef c : syntax::children(m.body)) {
    if (!c.is(NodeKind::Attr)) rr.visit(c);
  }
  edits.apply(tokens, m.body_inner_end, m.body_close, out);
  b.append(tokens, m.body_close, m.body.end());
}

void emit_method(const MethodParts& m, ast::Impl block, TokenBuffer& out) {
  const TokenBuffer& tokens = block.tokens();
  TokenBuilder b(out);
  b.append(tokens, m.fn.node().begin(), m.unsafe_at);
  b.q("unsafe");
  b.append(tokens, m.unsafe_at, m.params.begin() + 1);  // up to `(`
  uint32_t at = append_attrs_but_expectations(b, m.receiver.node());
  uint32_t mut_token = m.receiver.mut_token();
  if (mut_token != kNone) {
    b.append(tokens, at, mut_token);
    b.append(tokens, mut_token + 1, m.params.end());
  } else {
    b.append(tokens, at, m.params.end());
  }
  b.append(tokens, m.params.end(), m.body_inner_end);  // output, where clause, `{`, inner attrs
  emit_drop_inner(m, block, out);
  b.q("__drop_inner(");
  uint32_t self_token = m.receiver.self_token();
  b.append(tokens, self_token, self_token + 1);
  b.q(");");
  b.append(tokens, m.body_close, m.body.end());
}

}  // namespace expand_detail

Status expand_impl(ast::Impl item, SpanTable& spans, TokenBuffer& out) {
  if (!item) return internal_error("expand_impl without a block");
  const TokenBuffer& tokens = item.tokens();
  NodeRef block = item.node();
  NodeRef trait_ref = item.trait_ref();
  NodeRef trait_ty = trait_ref.valid() ? trait_type(trait_ref) : NodeRef();
  NodeRef items = item.items();
  if (!trait_ty.valid() || !items.valid() ||
      !ast::strip_invisible_type(item.self_type()).is(NodeKind::PathType)) {
    return internal_error("expand_impl on a block that is not a trait implementation");
  }
  NodeRef method;
  for (NodeRef c : syntax::children(items)) {
    if (!c.is(NodeKind::Attr)) {
      method = c;
      break;
    }
  }
  Result<expand_detail::MethodParts> parts = expand_detail::method_parts(method);
  if (!parts) return parts.error();

  uint32_t attrs_end = block.begin();
  for (NodeRef c : syntax::children(block)) {
    if (!c.is(NodeKind::Attr)) break;
    attrs_end = c.end();
  }
  TokenBuilder b(out);
  b.append(tokens, block.begin(), attrs_end);
  b.q("#[doc(hidden)]");
  b.append(tokens, attrs_end, trait_ty.begin());  // `impl<...>`, and a `!` if written
  // One span for the whole new path: resolved at the call site, so that it
  // names the runtime crate, and shown where the user wrote the trait.
  b.set_span(spans.located_at(kCallSite, tokens.tree_span(trait_ty.begin())));
  b.q("::zarnik::__private::PinnedDrop");
  b.set_span(kCallSite);
  b.append(tokens, trait_ty.end(), method.begin());  // `for Foo<T> where ... {` inner attrs
  expand_detail::emit_method(*parts, item, out);
  b.append(tokens, method.end(), block.end());  // `}`
  return Status();
}

}  // namespace zarnik::pinned_drop
