// The `Self` replacement: a visitor that records, for every `Self` and lone
// `self` it meets, the replacement of those tokens, and the token-level
// rewrite of macro arguments.
#include "utils/replace_receiver.h"

#include "syntax/ast.h"
#include "syntax/parse.h"
#include "utils/self_tokens.h"

namespace zarnik::utils {

using syntax::NodeKind;
using syntax::NodeRef;
using syntax::Walk;

namespace replace_receiver_detail {

// `<` that opens generic arguments, `>` that closes them (not the `>` of `->`).
bool is_angle_open(const TokenBuffer& t, uint32_t i) { return t.is_punct(i, '<'); }
bool is_angle_close(const TokenBuffer& t, uint32_t i, uint32_t first) {
  if (!t.is_punct(i, '>')) return false;
  bool arrow = i > first && t.is_punct(i - 1, '-') && t[i - 1].spacing == Spacing::Joint;
  return !arrow;
}

// A copy of the self type ends in an alone token, so that its last `>` never
// glues with what follows it (`>` and `=` into `>=`).
void set_last_alone(TokenBuffer& out, uint32_t first) {
  if (out.size() > first && out.tokens.back().kind == TokenKind::Punct) {
    out.tokens.back().spacing = Spacing::Alone;
  }
}

// A path that begins with `Self`: no leading `::`, and a first segment
// `Self` without generic arguments (or with an empty `<>`).
bool begins_with_self(NodeRef path) {
  syntax::ast::Path p(path);
  if (!p || p.has_leading_colon() || p.segment_count() == 0) return false;
  syntax::ast::PathSegment seg(p.segment(0));
  if (!path.tokens().is_name(seg.ident(), "Self")) return false;
  NodeRef args = seg.args();
  return !args.valid() || (args.is(NodeKind::GenericArgs) && !args.first_child().valid());
}

// A path of one segment, without a leading `::`: the only paths whose
// `self` is the receiver.
bool is_one_segment(NodeRef path) {
  syntax::ast::Path p(path);
  return p.segment_count() == 1 && !p.has_leading_colon();
}

// The walk: one hook per rule, everything else gets the default walk.
class SelfReplacer : public syntax::Visitor {
 public:
  SelfReplacer(ReplaceReceiver& rr, NodeRef root) : rr_(rr), root_(root) {}

  Walk visit_PathType(NodeRef n) override {
    NodeRef qself = n.child(NodeKind::QualifiedSelf);
    syntax::ast::Path path(n.child(NodeKind::Path));
    if (!qself.valid() && path.is_ident("Self")) {
      SpanId span = n.tokens()[path.node().begin()].span;
      TokenBuilder b = rr_.edits().replace(n.begin(), n.end(), span);
      rr_.self_ty(b, span);
      rr_.note_self_type(n.id());
      return Walk::Skip;
    }
    return qualify(n);
  }
  Walk visit_PathExpr(NodeRef n) override { return qualify(n); }
  // A pattern `self` that becomes `__self` binds a name (unless a range
  // follows): its node is read again too.
  Walk visit_PathPat(NodeRef n) override {
    NodeRef path = n.child(NodeKind::Path);
    if (is_one_segment(path) &&
        n.tokens().is_name(syntax::ast::PathSegment(syntax::ast::Path(path).segment(0)).ident(),
                           "self")) {
      rr_.note_graft(n.id());
      return Walk::Children;
    }
    return qualify(n);
  }
  Walk visit_StructExpr(NodeRef n) override { return expr_path(n); }
  Walk visit_StructPat(NodeRef n) override { return expr_path(n); }
  Walk visit_TupleStructPat(NodeRef n) override { return expr_path(n); }

  // A pattern that is the bare word `Self` (a unit struct), should the
  // parser read it as a binding: it is the path `Self`.
  Walk visit_IdentPat(NodeRef n) override {
    if (n.end() - n.begin() == 1 && n.tokens().is_name(n.begin(), "Self")) {
      SpanId span = n.tokens()[n.begin()].span;
      TokenBuilder b = rr_.edits().replace(n.begin(), n.end(), span);
      rr_.self_ty_expr_path(b, span);
      rr_.note_graft(n.id());
      return Walk::Skip;
    }
    return Walk::Children;
  }

  // Any path: a single segment `self` becomes `__self`; then the walk goes
  // on into the segments, where only their generic arguments have hooks (a
  // segment's Name has none), without recursing here: `Vec<Vec<..>>` nests
  // as deep as the parser allows.
  Walk visit_Path(NodeRef n) override {
    syntax::ast::Path path(n);
    if (is_one_segment(n)) {
      prepend_underscore_to_self(n.tokens(), syntax::ast::PathSegment(path.segment(0)).ident(),
                                 rr_.edits());
    }
    return Walk::Children;
  }

  // `pub(in self)` names a module, not the receiver.
  Walk visit_Visibility(NodeRef) override { return Walk::Skip; }
  // Attribute arguments are never rewritten; macro arguments get the macro
  // rule from their invocation.
  Walk visit_DelimArgs(NodeRef) override { return Walk::Skip; }

  Walk visit_MacroCall(NodeRef n) override {
    for (NodeRef c : syntax::children(n)) {
      if (c.is(NodeKind::Attr)) syntax::walk(*this, c);
    }
    NodeRef args = n.child(NodeKind::DelimArgs);
    if (args.valid()) rr_.visit_macro_args(args);
    return Walk::Skip;
  }
  Walk visit_MacroRules(NodeRef n) override {
    NodeRef args = n.child(NodeKind::DelimArgs);
    if (args.valid()) rr_.visit_macro_args(args);
    return Walk::Skip;
  }

  // Nested items keep their own `Self` and `self`.
  Walk visit_Struct(NodeRef n) override { return item(n); }
  Walk visit_Union(NodeRef n) override { return item(n); }
  Walk visit_Enum(NodeRef n) override { return item(n); }
  Walk visit_Fn(NodeRef n) override { return item(n); }
  Walk visit_Impl(NodeRef n) override { return item(n); }
  Walk visit_Trait(NodeRef n) override { return item(n); }
  Walk visit_TraitAlias(NodeRef n) override { return item(n); }
  Walk visit_TypeAlias(NodeRef n) override { return item(n); }
  Walk visit_Const(NodeRef n) override { return item(n); }
  Walk visit_Static(NodeRef n) override { return item(n); }
  Walk visit_Module(NodeRef n) override { return item(n); }
  Walk visit_Use(NodeRef n) override { return item(n); }
  Walk visit_ExternCrate(NodeRef n) override { return item(n); }
  Walk visit_ExternBlock(NodeRef n) override { return item(n); }
  Walk visit_MacroDef(NodeRef n) override { return item(n); }

 private:
  Walk qualify(NodeRef n) {
    if (!n.child(NodeKind::QualifiedSelf).valid() && rr_.self_to_qself(n.child(NodeKind::Path))) {
      rr_.note_graft(n.id());
    }
    return Walk::Children;
  }
  Walk expr_path(NodeRef n) {
    NodeRef path = n.child(NodeKind::Path);
    if (rr_.self_to_expr_path(path)) rr_.note_graft(path.id());
    return Walk::Children;
  }
  Walk item(NodeRef n) const { return n == root_ ? Walk::Children : Walk::Skip; }

  ReplaceReceiver& rr_;
  NodeRef root_;
};

}  // namespace replace_receiver_detail

using replace_receiver_detail::begins_with_self;

ReplaceReceiver::ReplaceReceiver(TokenRange self_ty, syntax::Edits& edits)
    : self_ty_(self_ty), edits_(edits) {}

void ReplaceReceiver::visit(NodeRef node) {
  if (!node.valid()) return;
  replace_receiver_detail::SelfReplacer walker(*this, node);
  // Every rule rewrites tokens `Self` or `self`: a node without one has
  // nothing to rewrite, and most nodes have none.
  const TokenBuffer& tokens = node.tokens();
  Array<uint32_t> words_before;
  words_before.reserve(node.end() - node.begin() + 1);
  uint32_t words = 0;
  for (uint32_t i = node.begin(); i < node.end(); ++i) {
    words_before.push_back(words);
    if (is_self_word(tokens, i)) ++words;
  }
  words_before.push_back(words);
  syntax::walk_marked(walker, node, words_before);
}

void ReplaceReceiver::self_ty(TokenBuilder& out, SpanId span) const {
  uint32_t first = out.buffer().size();
  out.append_respanned(*self_ty_.buffer, self_ty_.begin, self_ty_.end, span);
  replace_receiver_detail::set_last_alone(out.buffer(), first);
}

void ReplaceReceiver::self_ty_expr_path(TokenBuilder& out, SpanId span) const {
  using replace_receiver_detail::is_angle_close;
  using replace_receiver_detail::is_angle_open;
  const TokenBuffer& t = *self_ty_.buffer;
  TokenBuffer& buf = out.buffer();
  uint32_t first_out = buf.size();
  uint32_t i = self_ty_.begin, end = self_ty_.end;

  // Copies the segments [from, to) of a path, with `::` before each `<`
  // that opens a segment's generic arguments.
  auto segments = [&](uint32_t from, uint32_t to) {
    int depth = 0;
    for (uint32_t k = from; k < to; k = t.tree_end(k)) {
      if (is_angle_open(t, k)) {
        bool turbofish = k >= from + 2 && t.is_punct(k - 1, ':') && t.is_punct(k - 2, ':') &&
                         t[k - 2].spacing == Spacing::Joint;
        if (depth == 0 && !turbofish) {
          buf.push_leaf(TokenKind::Punct, ":", kCallSite, Spacing::Joint);
          buf.push_leaf(TokenKind::Punct, ":", kCallSite, Spacing::Alone);
        }
        ++depth;
      } else if (is_angle_close(t, k, from) && depth > 0) {
        --depth;
      }
      out.append_respanned(t, k, t.tree_end(k), span);
    }
  };

  // A qualified self `<X as P>::rest` is dropped: the path is `P::rest`.
  if (i < end && is_angle_open(t, i)) {
    int depth = 0;
    uint32_t as_at = kNone, k = i;
    for (; k < end; k = t.tree_end(k)) {
      if (is_angle_open(t, k)) {
        ++depth;
      } else if (is_angle_close(t, k, i)) {
        if (--depth == 0) break;
      } else if (depth == 1 && as_at == kNone && t.is_ident(k, "as")) {
        as_at = k;
      }
    }
    if (as_at != kNone) segments(as_at + 1, k);
    i = k < end ? k + 1 : end;
  }
  segments(i, end);
  replace_receiver_detail::set_last_alone(buf, first_out);
}

void ReplaceReceiver::note_self_type(syntax::NodeId path_type) {
  if (!self_tree_parsed_) {
    self_tree_parsed_ = true;
    Result<syntax::Tree> parsed = syntax::parse(self_ty_, syntax::Entry::Type);
    if (parsed) self_tree_ = zarnik::move(*parsed);
  }
  grafts_.push_back(syntax::Graft{path_type, self_tree_.nodes.empty() ? nullptr : &self_tree_});
}

bool ReplaceReceiver::self_to_qself(NodeRef path) {
  if (!begins_with_self(path)) return false;
  syntax::ast::Path p(path);
  if (p.segment_count() == 1) return self_to_expr_path(path);
  NodeRef first = p.segment(0);
  SpanId span = path.tokens()[syntax::ast::PathSegment(first).ident()].span;
  // `Self` (with an empty `<>`, if any) becomes `<Foo<T>>`; the `::` that
  // followed it is now the qualified path's own.
  TokenBuilder b = edits_.replace(first.begin(), first.end(), span);
  b.punct('<');
  self_ty(b, span);
  b.punct('>');
  return true;
}

bool ReplaceReceiver::self_to_expr_path(NodeRef path) {
  if (!begins_with_self(path)) return false;
  syntax::ast::Path p(path);
  NodeRef first = p.segment(0);
  SpanId span = path.tokens()[syntax::ast::PathSegment(first).ident()].span;
  if (p.segment_count() == 1) {
    TokenBuilder b = edits_.replace(path.begin(), path.end(), span);
    self_ty_expr_path(b, span);
    return true;
  }
  // `Self::` up to the second segment becomes `Foo::<T>::`, the new `::`
  // at the call site.
  TokenBuilder b = edits_.replace(path.begin(), p.segment(1).begin(), span);
  self_ty_expr_path(b, span);
  b.set_span(kCallSite);
  b.q("::");
  return true;
}

bool ReplaceReceiver::visit_token_stream(const TokenBuffer& tokens, uint32_t begin, uint32_t end,
                                         TokenBuffer& out) const {
  // Groups are flat, so one loop walks every depth; each open group keeps
  // whether its own contents changed, so that an unchanged group is emitted
  // as the exact copy it is.
  struct Level {
    uint32_t out_open;
    bool changed;
  };
  Array<Level> levels;
  bool changed = false;  // of the current level
  for (uint32_t i = begin; i < end;) {
    const Token& t = tokens[i];
    switch (t.kind) {
      case TokenKind::Ident: {
        if (tokens.is_name(i, "Self")) {
          changed = true;
          SpanId span = t.span;
          TokenBuilder b(out, span);
          uint32_t p = i + 1;
          if (p < end && tokens.is_punct(p, ':') && tokens[p].spacing == Spacing::Joint) {
            if (p + 1 < end && tokens.is_punct(p + 1, ':')) {
              b.punct('<');
              self_ty(b, span);
              b.punct('>');
            } else {
              self_ty(b, span);
            }
            out.append(tokens, p, p + 1);
            i = p + 1;
          } else {
            self_ty(b, span);
            i = p;
          }
          break;
        }
        out.append(tokens, i, i + 1);
        if (prepend_underscore_to_self(out, out.size() - 1)) changed = true;
        ++i;
        break;
      }
      case TokenKind::Open:
        levels.push_back(Level{out.size(), changed});
        changed = false;
        out.push_open(t.delimiter, t.span, t.group_span);
        ++i;
        break;
      case TokenKind::Close: {
        out.push_close(t.span);
        if (levels.empty()) return changed;  // unbalanced input: cannot happen
        Level level = levels.back();
        levels.pop_back();
        if (!changed) {
          out.tokens[level.out_open].origin = tokens[t.partner].origin;
          out.tokens.back().origin = t.origin;
        }
        changed = changed || level.changed;
        ++i;
        break;
      }
      default:
        out.append(tokens, i, i + 1);
        ++i;
        break;
    }
  }
  return changed;
}

void ReplaceReceiver::visit_macro_args(NodeRef delim_args) {
  const TokenBuffer& tokens = delim_args.tokens();
  uint32_t open = delim_args.begin();
  if (open >= delim_args.end() || tokens[open].kind != TokenKind::Open) return;
  uint32_t begin = open + 1, end = tokens[open].partner;
  if (tokens.contains_ident(begin, end, "fn")) return;
  TokenBuffer rewritten;
  if (visit_token_stream(tokens, begin, end, rewritten)) {
    edits_.replace(begin, end).append(rewritten, 0, rewritten.size());
  }
}

Result<syntax::Tree> replace_self_in_tree(NodeRef node, TokenRange self_ty, TokenBuffer& out) {
  syntax::Edits edits;
  ReplaceReceiver rr(self_ty, edits);
  rr.visit(node);
  return syntax::graft(node, edits, rr.grafts(), out);
}

}  // namespace zarnik::utils
