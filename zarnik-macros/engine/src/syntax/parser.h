// The parser's cursor and tree builder, shared by every grammar file. It
// reads one level of a flat token array at a time (a group is one step
// unless the grammar enters it), builds nodes in a Tree, and records the
// first error; grammar functions return false as soon as one is recorded.
#pragma once

#include "error.h"
#include "platform/stack.h"
#include "syntax/tree.h"

namespace zarnik::syntax {

// True for the identifiers that Rust reserves (strict and reserved keywords
// of the 2024 edition, `gen` included); a raw identifier is never one.
bool is_keyword(Text ident);

class Parser {
 public:
  // Parses tokens [begin, end) of `tokens`, which must be balanced.
  Parser(const TokenBuffer& tokens, uint32_t begin, uint32_t end, Tree& tree);

  const TokenBuffer& tokens() const { return tokens_; }
  ZARNIK_INLINE uint32_t pos() const { return pos_; }
  ZARNIK_INLINE uint32_t limit() const { return end_; }
  ZARNIK_INLINE bool at_end() const { return pos_ >= end_; }

  // --- look-ahead, in token trees of the current level --------------------
  // The grammar asks these several times per token: each is one call of
  // plain code, as cheap without the optimiser as with it (inlined, the
  // hundreds of call sites would cost more to compile than they save).
  // Index of the n-th token tree ahead, or kNone past the end.
  ZARNIK_INLINE uint32_t peek(unsigned n = 0) const {
    if (n > 0) return peek_ahead(n);
    return pos_ < end_ ? pos_ : kNone;
  }
  bool at_ident(Text text, unsigned n = 0) const;
  bool at_any_ident(unsigned n = 0) const;    // keywords included
  bool at_plain_ident(unsigned n = 0) const;  // keywords excluded
  bool at_punct(char c, unsigned n = 0) const;
  bool at_literal(unsigned n = 0) const;
  bool at_open(Delimiter d, unsigned n = 0) const;
  // `'` joint, then an identifier; or an invisible group (Delimiter::None,
  // as a declarative macro passes `$l:lifetime`) holding exactly a lifetime.
  bool at_lifetime(unsigned n = 0) const;
  // The token trees the lifetime n trees ahead takes: 2 for `'a`, 1 for an
  // invisible group holding one, 0 when no lifetime is there.
  unsigned lifetime_trees(unsigned n = 0) const;
  // A multi-character operator such as "::", "->" or "..=" starting at the
  // current token: every character but the last must be joint.
  bool at_op(Text op) const;

  // --- consuming ------------------------------------------------------------
  void bump();                       // one token tree
  void bump_tokens(unsigned count);  // `count` flat tokens (operators)
  bool eat_ident(Text text);
  bool eat_punct(char c);
  bool eat_op(Text op);
  bool expect_ident(Text text);  // "expected `text`"
  bool expect_punct(char c);
  bool expect_op(Text op);
  // Steps into the group at pos; its contents become the current level.
  bool enter(Delimiter d);
  // Leaves the current group: anything left in it is an unexpected token.
  bool leave();
  // Skips to the end of the current level.
  void skip_rest() { pos_ = end_; }

  // --- nodes ------------------------------------------------------------------
  struct Marker {
    NodeId id;
  };
  // Starts a node at pos as the next child of the innermost open node.
  Marker start(NodeKind kind);
  void set_kind(Marker m, NodeKind kind);
  void set_flag(Marker m, uint16_t flag);
  // Ends the node at pos; returns its id. Finishing a node that is already
  // finished does nothing.
  NodeId finish(Marker m);
  // Wraps the just finished node `done` (the last child of the innermost
  // open node) in a new open node that starts where `done` starts.
  Marker precede(NodeId done, NodeKind kind);
  // A node that covers exactly the next `count` flat tokens.
  NodeId leaf_node(NodeKind kind, unsigned count = 1);

  // The id the next node will get.
  NodeId next_node_id() const { return tree_.nodes.size(); }
  // The last child of the innermost open node, or kNone.
  NodeId last_child() const;

  // --- errors -----------------------------------------------------------------
  // Records the first error (later ones are ignored) and returns false.
  bool fail(String message, uint32_t token_index);
  // At the current token; at the end of the level, at the closing delimiter
  // of the enclosing group or, at the top level, at the call site.
  bool fail_here(String message);
  // "expected X" / "unexpected token" at the current position.
  bool expected(Text what);
  bool failed() const { return failed_; }
  const Error& error() const { return error_; }

  // --- recursion ----------------------------------------------------------------
  // Every recursive production enters through a guard: deep nesting becomes
  // an error instead of a stack overflow. The depth bounds what input is
  // accepted (beyond what the compiler itself takes); the stack check makes
  // any stack, however small, end in the error rather than an overflow.
  class DepthGuard {
   public:
    explicit DepthGuard(Parser& p) : p_(p) { ++p_.depth_; }
    ~DepthGuard() { --p_.depth_; }
    bool ok() const {
      return (p_.depth_ <= kMaxDepth && (p_.depth_ <= kUnmeasuredDepth || p_.stack_left(this))) ||
             p_.fail_here("nesting is too deep");
    }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    Parser& p_;
  };
  static constexpr unsigned kMaxDepth = 8192;
  // Levels entered without measuring the stack: far less than the reserve
  // below the floor, and more than most items nest, so that most parses
  // never ask where the stack ends.
  static constexpr unsigned kUnmeasuredDepth = 8;

 private:
  uint32_t peek_ahead(unsigned n) const;  // peek(n) for n > 0
  bool stack_left(const void* here);      // is `here` above the floor?
  ZARNIK_INLINE const Token* peek_token(unsigned n) const {
    uint32_t i = peek(n);
    return i != kNone ? &tokens_.tokens[i] : nullptr;
  }

  struct Open {
    NodeId id;
    NodeId last_child;
    NodeId prev_child = kNone;  // the child before last_child (a hint)
  };
  void link(NodeId id);

  const TokenBuffer& tokens_;
  Tree& tree_;
  uint32_t pos_, end_;
  Array<uint32_t> group_ends_;  // saved `end_` of the enclosing levels
  Array<Open> open_;
  unsigned depth_ = 0;
  uintptr_t stack_start_;      // where this parser's recursion starts
  uintptr_t stack_floor_ = 0;  // the lowest address a guard lets it reach; 0: not asked yet
  bool failed_ = false;
  Error error_;
};

}  // namespace zarnik::syntax
