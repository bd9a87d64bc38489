// The checks of a `#[pinned_drop]` block and of its `drop` signature, each
// in the order that decides which of several problems the user sees.
#include "macros.h"
#include "pinned_drop/pinned_drop.h"
#include "syntax/attr_lookup.h"

namespace zarnik::pinned_drop {

using syntax::NodeKind;
using syntax::NodeRef;
namespace ast = syntax::ast;

namespace validate_detail {

constexpr const char kTakeSelfPin[] = "method `drop` must take an argument `self: Pin<&mut Self>`";

// `()`: a tuple type without elements (also as a macro's `$t:ty`).
bool is_unit_type(NodeRef ty) {
  ty = ast::strip_invisible_type(ty);
  return ty.is(NodeKind::TupleType) && !ty.first_child().valid();
}

// `self: Pin<&mut Self>`, with any path before `Pin`, any lifetime on the
// reference, and `mut self` allowed.
bool is_pinned_self_receiver(NodeRef param) {
  // The view is invalid for an ordinary parameter such as `this: Pin<&mut Self>`. A bare `self`
  // gets past the next line but has no type, so it fails at the path test; `&self` and `&mut self`
  // are refused for their own `&`.
  ast::SelfParam receiver(param);
  if (!receiver || receiver.is_reference()) return false;
  NodeRef ty = receiver.type();
  ast::Path path = get_ty_path(ty);
  if (!path) return false;
  // Only the last segment counts, compared by name: `::core::pin::Pin<&mut Self>` passes on its
  // `Pin`, while an alias such as `P<&mut Self>` fails, since nothing here resolves names.
  ast::PathSegment last(path.segment(path.segment_count() - 1));
  if (!last || !path.tokens().is_name(last.ident(), "Pin")) return false;
  NodeRef args = last.args();
  if (!args.is(NodeKind::GenericArgs) || args.child_count() != 1) return false;
  NodeRef arg = args.first_child();
  if (!arg.is(NodeKind::TypeArg)) return false;
  NodeRef ref = ast::strip_invisible_type(arg.first_child(syntax::NodeCategory::Type));
  if (!ref.is(NodeKind::RefType) || ref.own_token("mut") == kNone) return false;
  // The pointee has to be the single word `Self`, so naming the type itself, as in `Pin<&mut
  // Foo>`, fails. For a pointee that is no path, the view is invalid and `is_ident` gives false.
  ast::Path pointee = get_ty_path(ref.first_child(syntax::NodeCategory::Type));
  return pointee.is_ident("Self");
}

// An item's name token: the Name child (or the `_` of `const _`).
Text item_name(NodeRef item) {
  NodeRef name = item.child(NodeKind::Name);
  if (name.valid()) return item.tokens().text_of(name.begin());
  return item.own_token("_") != kNone ? Text("_") : Text();
}

// `position` counts the block's items without attributes, from 0. Everything but a well-formed
// `drop` at position 0 yields an error, so the caller's loop ends at the first item that is not
// one.
Status validate_item(NodeRef item, unsigned position) {
  switch (item.kind()) {
    case NodeKind::Const:
      return Error::spanned(
          item.range(), "const `" + item_name(item) + "` is not a member of trait `PinnedDrop`");
    case NodeKind::TypeAlias:
      return Error::spanned(item.range(),
                            "type `" + item_name(item) + "` is not a member of trait `PinnedDrop`");
    case NodeKind::Fn: {
      // The signature goes first, so a second function called `close` is reported as no member of
      // the trait, and only a second well-formed `drop` as a duplicate.
      Status sig = validate_sig(ast::Fn(item));
      if (!sig) return sig;
      if (position != 0) {
        return Error::spanned(item.range(), "duplicate definitions with name `drop`");
      }
      // `fn drop(...);` parses, but it is no destructor.
      if (!ast::Fn(item).body().valid()) {
        return Error::spanned(item.range(), "associated function in `impl` without body");
      }
      return Status();
    }
    case NodeKind::MacroCall:
      return Error::spanned(item.range(),
                            "macro invocations are not supported in a #[pinned_drop] "
                            "implementation; write `fn drop` directly");
    default:
      return Error::spanned(item.range(), "unsupported item in a #[pinned_drop] implementation");
  }
}

}  // namespace validate_detail

NodeRef trait_type(NodeRef trait_ref) {
  return ast::strip_invisible_type(trait_ref.first_child(syntax::NodeCategory::Type));
}

ast::Path get_ty_path(NodeRef ty) {
  ast::PathType path_type(ast::strip_invisible_type(ty));
  // A qualified self has to be ruled out here, because `<T as Trait>::Pin` would otherwise hand
  // its path to callers that look only at names.
  if (!path_type || path_type.qself().valid()) return ast::Path();
  return path_type.path();
}

Status validate_impl(ast::Impl item) {
  if (!item) return internal_error("validate_impl without a block");
  const TokenBuffer& tokens = item.tokens();
  NodeRef block = item.node();

  // The lookup ignores arguments, so a `#[pinned_drop(...)]` on the block counts as well.
  if (NodeRef again = syntax::SliceExt::find(block, "pinned_drop")) {
    return Error::spanned(again.range(), "duplicate #[pinned_drop] attribute");
  }
  constexpr const char kOnlyPinnedDrop[] =
      "#[pinned_drop] may only be used on implementation for the `PinnedDrop` trait";
  // Fetched before the trait test because an inherent `impl Foo { ... }` has no trait to point at,
  // and its error goes on the self type.
  NodeRef self_ty = ast::strip_invisible_type(item.self_type());
  NodeRef trait_ref = item.trait_ref();
  if (!trait_ref.valid()) {
    return self_ty.valid() ? Error::spanned(self_ty.range(), kOnlyPinnedDrop)
                           : Error::spanned(item.range(), kOnlyPinnedDrop);
  }
  NodeRef trait_ty = trait_type(trait_ref);
  // `is_ident` wants a lone segment without arguments, so `krate::PinnedDrop` and `PinnedDrop<T>`
  // are refused like a foreign trait.
  if (!get_ty_path(trait_ty).is_ident("PinnedDrop")) {
    return Error::spanned(trait_ty.valid() ? trait_ty.range() : trait_ref.range(), kOnlyPinnedDrop);
  }
  uint32_t unsafe_token = item.unsafe_token();
  if (unsafe_token != kNone) {
    return Error::at(tokens.tree_span(unsafe_token),
                     "implementing the trait `PinnedDrop` is not unsafe");
  }
  NodeRef items = item.items();
  // Attributes are children of the list too; a block holding nothing but inner attributes is as
  // empty as `{}` and gets the same error.
  NodeRef first_item;
  if (items.valid()) {
    for (NodeRef c : syntax::children(items)) {
      if (!c.is(NodeKind::Attr)) {
        first_item = c;
        break;
      }
    }
  }
  if (!first_item.valid()) {
    return Error::spanned(item.range(), "not all trait items implemented, missing: `drop`");
  }
  if (!self_ty.is(NodeKind::PathType)) {
    return Error::spanned(self_ty.valid() ? self_ty.range() : item.range(),
                          "implementing the trait `PinnedDrop` on this type is unsupported");
  }
  unsigned position = 0;
  for (NodeRef c : syntax::children(items)) {
    if (c.is(NodeKind::Attr)) continue;
    Status s = validate_detail::validate_item(c, position++);
    if (!s) return s;
  }
  // Reaching this point means the block has exactly one item: an empty block was refused above,
  // and a second item always fails in `validate_item`.
  return Status();
}

Status validate_sig(ast::Fn sig) {
  if (!sig) return internal_error("validate_sig without a function");
  const TokenBuffer& tokens = sig.tokens();
  uint32_t name = sig.ident();
  if (name == kNone) return internal_error("function without a name");
  if (!tokens.is_name(name, "drop")) {
    return Error::at(tokens.tree_span(name),
                     "method `" + tokens.text_of(name) + "` is not a member of trait `PinnedDrop`");
  }
  NodeRef ret = sig.ret_type();
  if (ret.valid()) {
    NodeRef ty = ret.first_child(syntax::NodeCategory::Type);
    if (!validate_detail::is_unit_type(ty)) {
      return Error::spanned(ty.valid() ? ty.range() : ret.range(),
                            "method `drop` must return the unit type");
    }
  }
  NodeRef params = sig.params();
  if (!params.valid()) return internal_error("function without a parameter list");
  unsigned count = params.child_count();
  if (count == 0) return Error::spanned(params.range(), validate_detail::kTakeSelfPin);
  NodeRef first = params.first_child();
  // The error covers the whole list: for `(self: A, x: B)` it runs from `self` to the end of `B`.
  // The receiver is not looked at, so a correct one followed by an extra parameter gets the same
  // message.
  if (count >= 2) {
    NodeRef last = first;
    for (NodeRef c : syntax::children(params)) last = c;
    return Error::spanned(tokens, first.begin(), last.end(), validate_detail::kTakeSelfPin);
  }
  if (!validate_detail::is_pinned_self_receiver(first)) {
    return Error::spanned(first.range(), validate_detail::kTakeSelfPin);
  }
  // Tested last, so an `unsafe fn drop(&self)` is reported for its receiver, not for `unsafe`.
  uint32_t unsafe_token = sig.unsafe_token();
  if (unsafe_token != kNone) {
    return Error::at(tokens.tree_span(unsafe_token),
                     "implementing the method `drop` is not unsafe");
  }
  return Status();
}

}  // namespace zarnik::pinned_drop
