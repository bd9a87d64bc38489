// Typed views over syntax nodes: each wraps a NodeRef of one kind and names
// its children after node_kinds.def. A view of the wrong kind is invalid, and
// every accessor of an optional child returns an invalid view or kNone.
#pragma once

#include "syntax/tree.h"

namespace zarnik::syntax::ast {

// The common base: a node of kind K (or invalid).
template <NodeKind K>
class View {
 public:
  static constexpr NodeKind kKind = K;
  View() = default;
  explicit View(NodeRef n) : n_(n.is(K) ? n : NodeRef()) {}
  bool valid() const { return n_.valid(); }
  explicit operator bool() const { return valid(); }
  NodeRef node() const { return n_; }
  TokenRange range() const { return n_.range(); }
  const TokenBuffer& tokens() const { return n_.tokens(); }

 protected:
  NodeRef n_;
};

// The identifier token of a Name node.
inline uint32_t name_token(NodeRef name) { return name.valid() ? name.begin() : kNone; }

// An identifier's name: `r#type` and `type` are one name.
inline Text plain_name(Text ident) { return ident.starts_with("r#") ? ident.substr(2) : ident; }

class Path : public View<NodeKind::Path> {
 public:
  using View::View;
  bool has_leading_colon() const { return tokens().is_punct(n_.begin(), ':'); }
  unsigned segment_count() const { return n_.child_count(); }
  NodeRef segment(unsigned i) const { return n_.child(NodeKind::PathSegment, i); }
  // No leading `::`, one segment, no generic-argument part, the name `name`
  // (written raw or not: see TokenBuffer::is_name).
  bool is_ident(Text name) const;
};

class PathSegment : public View<NodeKind::PathSegment> {
 public:
  using View::View;
  uint32_t ident() const { return name_token(n_.child(NodeKind::Name)); }
  // GenericArgs or ParenArgs, or invalid.
  NodeRef args() const {
    NodeRef a = n_.child(NodeKind::GenericArgs);
    return a.valid() ? a : n_.child(NodeKind::ParenArgs);
  }
};

class Attr : public View<NodeKind::Attr> {
 public:
  using View::View;
  bool is_inner() const { return n_.has_flag(kFlagInnerAttr); }
  Path path() const { return Path(n_.child(NodeKind::Path)); }
  NodeRef args() const { return n_.child(NodeKind::DelimArgs); }  // `#[p(...)]`
  // The delimiter of that group, or Delimiter::None without one (a group of
  // arguments is never invisible).
  Delimiter args_delimiter() const {
    NodeRef a = args();
    return a.valid() ? tokens()[a.begin()].delimiter : Delimiter::None;
  }
  // The tokens inside that group; empty without one.
  TokenRange args_inside() const {
    NodeRef a = args();
    return a.valid() ? TokenRange{&tokens(), a.begin() + 1, tokens()[a.begin()].partner}
                     : TokenRange{};
  }
  // The tokens inside the brackets, or inside the parentheses of
  // `#[unsafe(...)]`: the path and what follows it, or an invisible group
  // that holds them (`#[$m]`).
  TokenRange body() const;
  // `#[p = value]`: the value expression (the child after the path).
  NodeRef value() const {
    NodeRef p = n_.child(NodeKind::Path);
    return p.valid() ? p.next_sibling() : NodeRef();
  }
  bool is_bare() const { return !args().valid() && !value().valid(); }
  bool is_list() const { return args().valid(); }
  bool is_name_value() const { return !args().valid() && value().valid(); }
};

// The tokens [begin, end) without the invisible groups (Delimiter::None)
// around all of them: the contents of `None[None[x]]` are `x`.
TokenRange strip_invisible(const TokenBuffer& tokens, uint32_t begin, uint32_t end);

class Visibility : public View<NodeKind::Visibility> {
 public:
  using View::View;
  // Plain `pub`, without a restriction; also in an invisible group (a
  // macro's `$v:vis`).
  bool is_plain_pub() const { return pub_token() != kNone; }
  // The `pub` token of a plain `pub` (seen through invisible groups), or kNone.
  uint32_t pub_token() const;
};

// `'a`, or an invisible group holding one (`$l:lifetime`).
class Lifetime : public View<NodeKind::Lifetime> {
 public:
  using View::View;
  // The identifier token after the `'`.
  uint32_t ident() const;
};

class GenericParams : public View<NodeKind::GenericParams> {
 public:
  using View::View;
  // LifetimeParam, TypeParam or ConstParam nodes, in order.
  Children params() const { return children(n_); }
  unsigned count() const { return n_.child_count(); }
};

class WhereClause : public View<NodeKind::WhereClause> {
 public:
  using View::View;
  Children predicates() const { return children(n_); }
  bool empty() const { return !n_.first_child().valid(); }
};

// Struct, Union and Enum share their head: attributes, visibility, name,
// generics and the where clause before the body.
template <NodeKind K>
class AdtView : public View<K> {
 public:
  using View<K>::View;
  Children all_children() const { return children(this->n_); }
  Visibility vis() const { return Visibility(this->n_.child(NodeKind::Visibility)); }
  uint32_t ident() const { return name_token(this->n_.child(NodeKind::Name)); }
  GenericParams generics() const { return GenericParams(this->n_.child(NodeKind::GenericParams)); }
  // The where clause, wherever it stands (before the body, or after a tuple
  // struct's fields).
  WhereClause where_clause() const { return WhereClause(this->n_.child(NodeKind::WhereClause)); }
};

class Struct : public AdtView<NodeKind::Struct> {
 public:
  using AdtView::AdtView;
  // NamedFields or TupleFields; invalid for a unit struct.
  NodeRef fields() const {
    NodeRef f = n_.child(NodeKind::NamedFields);
    return f.valid() ? f : n_.child(NodeKind::TupleFields);
  }
};

class Enum : public AdtView<NodeKind::Enum> {
 public:
  using AdtView::AdtView;
  NodeRef variants() const { return n_.child(NodeKind::VariantList); }
};

class Variant : public View<NodeKind::Variant> {
 public:
  using View::View;
  uint32_t ident() const { return name_token(n_.child(NodeKind::Name)); }
  NodeRef fields() const {
    NodeRef f = n_.child(NodeKind::NamedFields);
    return f.valid() ? f : n_.child(NodeKind::TupleFields);
  }
  // The discriminant expression after `=`, or invalid.
  NodeRef discriminant() const;
};

// NamedField and TupleField.
class Field {
 public:
  explicit Field(NodeRef n) : n_(n) {}
  NodeRef node() const { return n_; }
  bool is_named() const { return n_.is(NodeKind::NamedField); }
  Visibility vis() const { return Visibility(n_.child(NodeKind::Visibility)); }
  uint32_t ident() const { return is_named() ? name_token(n_.child(NodeKind::Name)) : kNone; }
  uint32_t colon() const { return is_named() ? n_.own_token(":") : kNone; }
  // The field's type: the last child that is not an attribute, visibility or name.
  NodeRef type() const;

 private:
  NodeRef n_;
};

class Fn : public View<NodeKind::Fn> {
 public:
  using View::View;
  uint32_t ident() const { return name_token(n_.child(NodeKind::Name)); }
  uint32_t fn_token() const { return n_.own_token("fn"); }
  uint32_t unsafe_token() const { return n_.own_token("unsafe"); }
  GenericParams generics() const { return GenericParams(n_.child(NodeKind::GenericParams)); }
  NodeRef params() const { return n_.child(NodeKind::ParamList); }
  NodeRef ret_type() const { return n_.child(NodeKind::RetType); }
  WhereClause where_clause() const { return WhereClause(n_.child(NodeKind::WhereClause)); }
  NodeRef body() const { return n_.child(NodeKind::BlockExpr); }
};

class SelfParam : public View<NodeKind::SelfParam> {
 public:
  using View::View;
  // `self`, or the `r#self` of `r#self: T`.
  uint32_t self_token() const;
  uint32_t mut_token() const { return n_.own_token("mut"); }
  bool is_reference() const { return n_.own_token("&") != kNone; }
  // The explicit type of `self: T`, or invalid.
  NodeRef type() const { return n_.first_child(NodeCategory::Type); }
};

class Impl : public View<NodeKind::Impl> {
 public:
  using View::View;
  uint32_t impl_token() const { return n_.own_token("impl"); }
  uint32_t unsafe_token() const { return n_.own_token("unsafe"); }
  GenericParams generics() const { return GenericParams(n_.child(NodeKind::GenericParams)); }
  NodeRef trait_ref() const { return n_.child(NodeKind::TraitRef); }
  // The self type: the type child after the trait (or the only one).
  NodeRef self_type() const { return n_.first_child(NodeCategory::Type); }
  WhereClause where_clause() const { return WhereClause(n_.child(NodeKind::WhereClause)); }
  NodeRef items() const { return n_.child(NodeKind::AssocItemList); }
};

// The type `ty` without the invisible groups around it: a ParenType that
// stands for an invisible group (a macro's `$t:ty`) is replaced by the type
// inside it, as often as it nests. Parenthesised types `(T)` are kept.
NodeRef strip_invisible_type(NodeRef ty);

class PathType : public View<NodeKind::PathType> {
 public:
  using View::View;
  NodeRef qself() const { return n_.child(NodeKind::QualifiedSelf); }
  Path path() const { return Path(n_.child(NodeKind::Path)); }
};

class MacroCall : public View<NodeKind::MacroCall> {
 public:
  using View::View;
  Path path() const { return Path(n_.child(NodeKind::Path)); }
  NodeRef args() const { return n_.child(NodeKind::DelimArgs); }
};

// Is `k` a type, item, expression or pattern kind (its category in
// node_kinds.def)?
inline bool is_type(NodeKind k) { return category_of(k) == NodeCategory::Type; }
inline bool is_item(NodeKind k) { return category_of(k) == NodeCategory::Item; }
inline bool is_expr(NodeKind k) { return category_of(k) == NodeCategory::Expr; }
inline bool is_pattern(NodeKind k) { return category_of(k) == NodeCategory::Pattern; }

}  // namespace zarnik::syntax::ast
