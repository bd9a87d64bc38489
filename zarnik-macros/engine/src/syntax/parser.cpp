// The parser's cursor and tree builder.
#include "syntax/parser.h"

namespace zarnik::syntax {

bool is_keyword(Text s) {
  // By first character: most identifiers are rejected by one jump and a
  // length compare, and each compare with a literal is a fixed-size one.
  if (s.size < 2 || s.size > 8) return false;
  switch (s[0]) {
    case 'S':
      return s == "Self";
    case 'a':
      return s == "as" || s == "async" || s == "await" || s == "abstract";
    case 'b':
      return s == "box" || s == "break" || s == "become";
    case 'c':
      return s == "const" || s == "crate" || s == "continue";
    case 'd':
      return s == "do" || s == "dyn";
    case 'e':
      return s == "else" || s == "enum" || s == "extern";
    case 'f':
      return s == "fn" || s == "for" || s == "false" || s == "final";
    case 'g':
      return s == "gen";
    case 'i':
      return s == "if" || s == "in" || s == "impl";
    case 'l':
      return s == "let" || s == "loop";
    case 'm':
      return s == "mod" || s == "mut" || s == "move" || s == "macro" || s == "match";
    case 'o':
      return s == "override";
    case 'p':
      return s == "pub" || s == "priv";
    case 'r':
      return s == "ref" || s == "return";
    case 's':
      return s == "self" || s == "super" || s == "static" || s == "struct";
    case 't':
      return s == "try" || s == "true" || s == "type" || s == "trait" || s == "typeof";
    case 'u':
      return s == "use" || s == "unsafe" || s == "unsized";
    case 'v':
      return s == "virtual";
    case 'w':
      return s == "where" || s == "while";
    case 'y':
      return s == "yield";
    default:
      return false;
  }
}

Parser::Parser(const TokenBuffer& tokens, uint32_t begin, uint32_t end, Tree& tree)
    : tokens_(tokens), tree_(tree), pos_(begin), end_(end) {
  unsigned char here = 0;
  stack_start_ = stack_position(&here);
}

bool Parser::stack_left(const void* here) {
  if (stack_floor_ == 0) stack_floor_ = stack_floor_below(stack_start_);
  return stack_position(here) > stack_floor_;
}

uint32_t Parser::peek_ahead(unsigned n) const {
  uint32_t i = pos_;
  for (; n > 0 && i < end_; --n) i = tokens_.tree_end(i);
  return i < end_ ? i : kNone;
}

bool Parser::at_ident(Text text, unsigned n) const {
  const Token* t = peek_token(n);
  return t != nullptr && t->kind == TokenKind::Ident &&
         same_text(tokens_.text.data() + t->text_offset, t->text_length, text);
}

bool Parser::at_any_ident(unsigned n) const {
  const Token* t = peek_token(n);
  return t != nullptr && t->kind == TokenKind::Ident;
}

bool Parser::at_punct(char c, unsigned n) const {
  const Token* t = peek_token(n);
  return t != nullptr && t->kind == TokenKind::Punct && tokens_.text[t->text_offset] == c;
}

bool Parser::at_literal(unsigned n) const {
  const Token* t = peek_token(n);
  return t != nullptr && t->kind == TokenKind::Literal;
}

bool Parser::at_open(Delimiter d, unsigned n) const {
  const Token* t = peek_token(n);
  return t != nullptr && t->kind == TokenKind::Open && t->delimiter == d;
}

void Parser::bump() {
  if (pos_ < end_) pos_ = tokens_.tree_end(pos_);
}

bool Parser::eat_ident(Text text) {
  if (!at_ident(text)) return false;
  bump();
  return true;
}

bool Parser::eat_punct(char c) {
  if (!at_punct(c)) return false;
  bump();
  return true;
}

bool Parser::at_plain_ident(unsigned n) const {
  uint32_t i = peek(n);
  return i != kNone && tokens_[i].kind == TokenKind::Ident && !is_keyword(tokens_.text_of(i));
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

bool Parser::at_op(Text op) const {
  if (pos_ + op.size > end_) return false;
  for (uint32_t k = 0; k < op.size; ++k) {
    const Token& t = tokens_[pos_ + static_cast<uint32_t>(k)];  // before end_: in the buffer
    if (t.kind != TokenKind::Punct || tokens_.text[t.text_offset] != op[k]) return false;
    if (k + 1 < op.size && t.spacing != Spacing::Joint) return false;
  }
  return true;
}

void Parser::bump_tokens(unsigned count) { pos_ = pos_ + count < end_ ? pos_ + count : end_; }

bool Parser::eat_op(Text op) {
  if (!at_op(op)) return false;
  bump_tokens(op.size);
  return true;
}

bool Parser::expect_ident(Text text) {
  if (eat_ident(text)) return true;
  return expected("`" + text + "`");
}

bool Parser::expect_punct(char c) {
  if (eat_punct(c)) return true;
  return expected("`" + Text(&c, 1) + "`");
}

bool Parser::expect_op(Text op) {
  if (eat_op(op)) return true;
  return expected("`" + op + "`");
}

bool Parser::enter(Delimiter d) {
  if (!at_open(d)) {
    static constexpr Text kNames[] = {"parentheses", "curly braces", "square brackets", "a group"};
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

// Nodes and open entries are filled in place: pushing a temporary copies it
// through the stack, and that copy stalls on the stores that built it.
Parser::Marker Parser::start(NodeKind kind) {
  NodeId id = static_cast<NodeId>(tree_.nodes.size());
  Node& n = tree_.nodes.emplace_back();
  n.kind = kind;
  n.begin = n.end = pos_;
  link(id);
  Open& o = open_.emplace_back();
  o.id = id;
  o.last_child = kNone;
  return Marker{id};
}

void Parser::set_kind(Marker m, NodeKind kind) { tree_.nodes[m.id].kind = kind; }

void Parser::set_flag(Marker m, uint16_t flag) { tree_.nodes[m.id].flags |= flag; }

NodeId Parser::finish(Marker m) {
  // A node that is no longer open was finished already: nothing to do. Open
  // nodes have increasing ids from the outermost (a node is created after
  // the nodes that enclose it), so the search stops at the first lower id.
  if (open_.empty() || m.id > open_.back().id) return m.id;
  if (open_.back().id != m.id) {
    bool open = false;
    for (uint32_t i = open_.size(); i-- > 0 && open_[i].id >= m.id && !open;) {
      open = open_[i].id == m.id;
    }
    if (!open) return m.id;
  }
  // Nodes close in the order they opened; an unclosed inner node is closed
  // with its parent (only possible after an error).
  while (!open_.empty()) {
    Open top = open_.back();
    open_.pop_back();
    Node& n = tree_.nodes[top.id];
    n.end = pos_ > n.begin ? pos_ : n.begin;
    if (top.id == m.id) break;
  }
  return m.id;
}

Parser::Marker Parser::precede(NodeId done, NodeKind kind) {
  NodeId id = static_cast<NodeId>(tree_.nodes.size());
  Node& wrapper = tree_.nodes.emplace_back();  // may move the nodes: index them after
  wrapper.kind = kind;
  wrapper.begin = tree_.nodes[done].begin;
  wrapper.end = tree_.nodes[done].end;
  wrapper.first_child = done;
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
  Open& o = open_.emplace_back();
  o.id = id;
  o.last_child = done;
  return Marker{id};
}

NodeId Parser::leaf_node(NodeKind kind, unsigned count) {
  // start() and finish() without the open-node stack: nothing opens inside.
  NodeId id = static_cast<NodeId>(tree_.nodes.size());
  Node& n = tree_.nodes.emplace_back();
  n.kind = kind;
  n.begin = pos_;
  bump_tokens(count);
  n.end = pos_ > n.begin ? pos_ : n.begin;
  link(id);
  return id;
}

NodeId Parser::last_child() const { return open_.empty() ? kNone : open_.back().last_child; }

bool Parser::fail(String message, uint32_t token_index) {
  if (failed_) return false;
  failed_ = true;
  SpanId span = token_index < tokens_.size() ? tokens_.tree_span(token_index) : kCallSite;
  error_ = Error::at(span, move(message));
  return false;
}

bool Parser::fail_here(String message) {
  if (!at_end()) return fail(move(message), pos_);
  if (failed_) return false;
  failed_ = true;
  SpanId span = group_ends_.empty() ? kCallSite : tokens_[end_].span;
  error_ = Error::at(span, move(message));
  return false;
}

bool Parser::expected(Text what) {
  if (at_end()) return fail_here("unexpected end of input, expected " + what);
  return fail_here("expected " + what);
}

}  // namespace zarnik::syntax
