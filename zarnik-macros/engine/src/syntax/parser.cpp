// The parser's cursor and tree builder.
#include "syntax/parser.h"

#include <algorithm>
#include <iterator>

namespace zarnik::syntax {

bool is_keyword(std::string_view s) {
  // By length, so that most identifiers are rejected without a comparison.
  static constexpr std::string_view k2[] = {"as", "do", "fn", "if", "in"};
  static constexpr std::string_view k3[] = {"box", "dyn", "for", "gen", "let", "mod",
                                            "mut", "pub", "ref", "try", "use"};
  static constexpr std::string_view k4[] = {"Self", "else", "enum", "impl", "loop",
                                            "move", "priv", "self", "true", "type"};
  static constexpr std::string_view k5[] = {"async", "await", "break", "const", "crate",
                                            "false", "final", "macro", "match", "super",
                                            "trait", "where", "while", "yield"};
  static constexpr std::string_view k6[] = {"become", "extern", "return", "static",
                                            "struct", "typeof", "unsafe"};
  static constexpr std::string_view k7[] = {"unsized", "virtual"};
  static constexpr std::string_view k8[] = {"abstract", "continue", "override"};
  auto any = [s](const std::string_view* begin, const std::string_view* end) {
    for (; begin != end; ++begin) {
      if (*begin == s) return true;
    }
    return false;
  };
  switch (s.size()) {
    case 2:
      return any(std::begin(k2), std::end(k2));
    case 3:
      return any(std::begin(k3), std::end(k3));
    case 4:
      return any(std::begin(k4), std::end(k4));
    case 5:
      return any(std::begin(k5), std::end(k5));
    case 6:
      return any(std::begin(k6), std::end(k6));
    case 7:
      return any(std::begin(k7), std::end(k7));
    case 8:
      return any(std::begin(k8), std::end(k8));
    default:
      return false;
  }
}

Parser::Parser(const TokenBuffer& tokens, uint32_t begin, uint32_t end, Tree& tree)
    : tokens_(tokens), tree_(tree), pos_(begin), end_(end) {}

uint32_t Parser::peek(unsigned n) const {
  uint32_t i = pos_;
  for (; n > 0 && i < end_; --n) i = tokens_.tree_end(i);
  return i < end_ ? i : kNone;
}

bool Parser::at_ident(std::string_view text, unsigned n) const {
  uint32_t i = peek(n);
  return i != kNone && tokens_.is_ident(i, text);
}

bool Parser::at_any_ident(unsigned n) const {
  uint32_t i = peek(n);
  return i != kNone && tokens_[i].kind == TokenKind::Ident;
}

bool Parser::at_plain_ident(unsigned n) const {
  uint32_t i = peek(n);
  return i != kNone && tokens_[i].kind == TokenKind::Ident && !is_keyword(tokens_.text_of(i));
}

bool Parser::at_punct(char c, unsigned n) const {
  uint32_t i = peek(n);
  return i != kNone && tokens_.is_punct(i, c);
}

bool Parser::at_literal(unsigned n) const {
  uint32_t i = peek(n);
  return i != kNone && tokens_[i].kind == TokenKind::Literal;
}

bool Parser::at_open(Delimiter d, unsigned n) const {
  uint32_t i = peek(n);
  return i != kNone && tokens_.is_open(i, d);
}

bool Parser::at_lifetime(unsigned n) const { return lifetime_trees(n) != 0; }

unsigned Parser::lifetime_trees(unsigned n) const {
  uint32_t i = peek(n);
  if (i == kNone) return 0;
  // `None['a]`, `None[None['a]]` (a lifetime passed on through two macros):
  // look through invisible groups that hold exactly one token tree.
  uint32_t limit = end_, at = i;
  while (tokens_.is_open(at, Delimiter::None)) {
    if (at != i && tokens_.tree_end(at) != limit) return 0;  // not alone in its group
    limit = tokens_[at].partner;
    ++at;
  }
  bool tick = tokens_.is_punct(at, '\'') && tokens_[at].spacing == Spacing::Joint &&
              at + 1 < limit && tokens_[at + 1].kind == TokenKind::Ident;
  if (!tick) return 0;
  if (at == i) return 2;
  // Inside a group the lifetime must be all there is.
  return at + 2 == limit ? 1 : 0;
}

bool Parser::at_op(std::string_view op) const {
  if (pos_ + op.size() > end_) return false;
  for (size_t k = 0; k < op.size(); ++k) {
    uint32_t i = pos_ + static_cast<uint32_t>(k);
    if (!tokens_.is_punct(i, op[k])) return false;
    if (k + 1 < op.size() && tokens_[i].spacing != Spacing::Joint) return false;
  }
  return true;
}

bool Parser::joint_here() const {
  return !at_end() && tokens_[pos_].kind == TokenKind::Punct &&
         tokens_[pos_].spacing == Spacing::Joint;
}

void Parser::bump() {
  if (pos_ < end_) pos_ = tokens_.tree_end(pos_);
}

void Parser::bump_tokens(unsigned count) { pos_ = std::min(pos_ + count, end_); }

bool Parser::eat_ident(std::string_view text) {
  if (!at_ident(text)) return false;
  bump();
  return true;
}

bool Parser::eat_punct(char c) {
  if (!at_punct(c)) return false;
  bump();
  return true;
}

bool Parser::eat_op(std::string_view op) {
  if (!at_op(op)) return false;
  bump_tokens(static_cast<unsigned>(op.size()));
  return true;
}

bool Parser::expect_ident(std::string_view text) {
  if (eat_ident(text)) return true;
  return expected(std::string("`") + std::string(text) + "`");
}

bool Parser::expect_punct(char c) {
  if (eat_punct(c)) return true;
  return expected(std::string("`") + c + "`");
}

bool Parser::expect_op(std::string_view op) {
  if (eat_op(op)) return true;
  return expected("`" + std::string(op) + "`");
}

bool Parser::enter(Delimiter d) {
  if (!at_open(d)) {
    static constexpr std::string_view kNames[] = {"parentheses", "curly braces", "square brackets",
                                                  "a group"};
    return expected(kNames[static_cast<int>(d)]);
  }
  group_ends_.push_back(end_);
  end_ = tokens_[pos_].partner;
  ++pos_;
  return true;
}

bool Parser::leave() {
  if (!at_end()) return fail("unexpected token", pos_);
  pos_ = end_ + 1;
  end_ = group_ends_.back();
  group_ends_.pop_back();
  return true;
}

void Parser::link(NodeId id) {
  if (open_.empty()) return;
  Open& parent = open_.back();
  if (parent.last_child == kNone) {
    tree_.nodes[parent.id].first_child = id;
  } else {
    tree_.nodes[parent.last_child].next_sibling = id;
  }
  parent.prev_child = parent.last_child;
  parent.last_child = id;
}

Parser::Marker Parser::start(NodeKind kind) {
  NodeId id = static_cast<NodeId>(tree_.nodes.size());
  tree_.nodes.push_back(Node{kind, 0, pos_, pos_});
  link(id);
  open_.push_back({id, kNone});
  return Marker{id};
}

void Parser::set_kind(Marker m, NodeKind kind) { tree_.nodes[m.id].kind = kind; }

void Parser::set_flag(Marker m, uint16_t flag) { tree_.nodes[m.id].flags |= flag; }

NodeId Parser::finish(Marker m) {
  // A node that is no longer open was finished already: nothing to do.
  if (open_.empty()) return m.id;
  if (open_.back().id != m.id) {
    bool open = false;
    for (auto it = open_.rbegin(); it != open_.rend() && !open; ++it) open = it->id == m.id;
    if (!open) return m.id;
  }
  // Nodes close in the order they opened; an unclosed inner node is closed
  // with its parent (only possible after an error).
  while (!open_.empty()) {
    Open top = open_.back();
    open_.pop_back();
    tree_.nodes[top.id].end = std::max(pos_, tree_.nodes[top.id].begin);
    if (top.id == m.id) break;
  }
  return m.id;
}

Parser::Marker Parser::precede(NodeId done, NodeKind kind) {
  NodeId id = static_cast<NodeId>(tree_.nodes.size());
  Node wrapper{kind, 0, tree_.nodes[done].begin, tree_.nodes[done].end};
  wrapper.first_child = done;
  tree_.nodes.push_back(wrapper);
  // `done` is the last child of the innermost open node: put the wrapper in
  // its place.
  if (!open_.empty()) {
    Open& parent = open_.back();
    // The link to `done` is in the child before it, which link() recorded:
    // no walk over a long list of siblings (a block of many statements).
    NodeId* slot = &tree_.nodes[parent.id].first_child;
    if (parent.prev_child != kNone && tree_.nodes[parent.prev_child].next_sibling == done) {
      slot = &tree_.nodes[parent.prev_child].next_sibling;
    }
    while (*slot != done) slot = &tree_.nodes[*slot].next_sibling;
    *slot = id;
    parent.last_child = id;
  }
  open_.push_back({id, done});
  return Marker{id};
}

NodeId Parser::leaf_node(NodeKind kind, unsigned count) {
  Marker m = start(kind);
  bump_tokens(count);
  return finish(m);
}

Parser::Checkpoint Parser::checkpoint() const {
  return Checkpoint{pos_, end_, group_ends_.size(), tree_.nodes.size(),
                    open_.empty() ? kNone : open_.back().last_child};
}

void Parser::rewind(const Checkpoint& c) {
  pos_ = c.pos;
  end_ = c.end;
  group_ends_.resize(c.groups);
  tree_.nodes.resize(c.nodes);
  if (!open_.empty()) {
    Open& parent = open_.back();
    parent.last_child = c.last_child;
    parent.prev_child = kNone;
    if (c.last_child == kNone) {
      tree_.nodes[parent.id].first_child = kNone;
    } else {
      tree_.nodes[c.last_child].next_sibling = kNone;
    }
  }
  failed_ = false;
}

bool Parser::fail(std::string message, uint32_t token_index) {
  if (failed_) return false;
  failed_ = true;
  SpanId span = token_index < tokens_.size() ? tokens_.tree_span(token_index) : kCallSite;
  error_ = Error::at(span, std::move(message));
  return false;
}

bool Parser::fail_here(std::string message) {
  if (!at_end()) return fail(std::move(message), pos_);
  if (failed_) return false;
  failed_ = true;
  SpanId span = group_ends_.empty() ? kCallSite : tokens_[end_].span;
  error_ = Error::at(span, std::move(message));
  return false;
}

bool Parser::expected(std::string_view what) {
  if (at_end()) return fail_here("unexpected end of input, expected " + std::string(what));
  return fail_here("expected " + std::string(what));
}

}  // namespace zarnik::syntax
