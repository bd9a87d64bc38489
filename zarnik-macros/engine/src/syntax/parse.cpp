// The entry points of the syntax layer: start the root production, require
// the whole stream to be consumed, and put the root node first in the tree.
#include "syntax/parse.h"

#include "syntax/grammar.h"

namespace zarnik::syntax {

namespace {

// The items of an impl block are all an `impl` may be: `impl<T> Tr for S {}`.
bool parse_impl(Parser& p) {
  Parser::Marker m = p.start(NodeKind::TokenTrees);
  if (!grammar::outer_attrs(p)) return false;
  unsigned n = 0;
  if (p.at_ident("default", n)) ++n;
  if (p.at_ident("unsafe", n)) ++n;
  if (!p.at_ident("impl", n)) {
    while (n-- > 0) p.bump();
    return p.expected("`impl`");
  }
  return grammar::item_after_attrs(p, m);
}

// `#![no_std] fn f() {}`: a whole file.
bool parse_source_file(Parser& p) {
  Parser::Marker m = p.start(NodeKind::SourceFile);
  if (!grammar::inner_attrs(p) || !grammar::items_until_end(p)) return false;
  p.finish(m);
  return true;
}

// `struct S;`: an item, outer attributes included. An item in an invisible
// group (`$i`, perhaps after attributes) is the one child of a TokenTrees
// root that owns the group's delimiters.
bool parse_item(Parser& p) {
  if (p.at_end()) return p.expected("item");
  if (grammar::at_invisible_item(p)) {
    Parser::Marker m = p.start(NodeKind::TokenTrees);
    if (!grammar::item(p)) return false;
    p.finish(m);
    return true;
  }
  return grammar::item(p);
}

// A root TokenTrees node over the whole stream, holding what `inside` parses.
template <typename F>
bool parse_in_token_trees(Parser& p, F inside) {
  Parser::Marker m = p.start(NodeKind::TokenTrees);
  if (!inside(p)) return false;
  p.finish(m);
  return true;
}

// `pub(crate)` or nothing; the empty stream has an empty TokenTrees root.
bool parse_visibility(Parser& p) {
  if (p.at_end()) {
    p.finish(p.start(NodeKind::TokenTrees));
    return true;
  }
  return grammar::visibility_opt(p);
}

// `<'a, T>` or nothing.
bool parse_generics(Parser& p) {
  if (p.at_end()) {
    p.finish(p.start(NodeKind::GenericParams));
    return true;
  }
  if (!p.at_punct('<')) return p.expected("`<`");
  return grammar::generic_params(p);
}

// `Vec<T>`, `a::B`: a PathType without a qualified self.
bool parse_type_path(Parser& p) {
  Parser::Marker m = p.start(NodeKind::PathType);
  if (!grammar::path(p, grammar::PathStyle::Type)) return false;
  p.finish(m);
  return true;
}

bool parse_entry(Parser& p, Entry entry) {
  switch (entry) {
    case Entry::SourceFile:
      return parse_source_file(p);
    case Entry::Item:
      return parse_item(p);
    case Entry::Impl:
      return parse_impl(p);
    case Entry::Type:
      return grammar::type(p);
    case Entry::TypePath:
      return parse_type_path(p);
    case Entry::Path:
      return grammar::path(p, grammar::PathStyle::Type);
    case Entry::ExprPath:
      return grammar::path(p, grammar::PathStyle::Expr);
    case Entry::Visibility:
      return parse_visibility(p);
    case Entry::OuterAttrs:
      return parse_in_token_trees(p, [](Parser& q) { return grammar::outer_attrs(q); });
    case Entry::MetaList:
      return grammar::meta_list(p);
    case Entry::Generics:
      return parse_generics(p);
    case Entry::WherePredicate:
      return grammar::where_pred(p);
    case Entry::Stmts:
      return parse_in_token_trees(p, [](Parser& q) { return grammar::stmts_until_end(q); });
    case Entry::Expr:
      return grammar::expr(p);
    case Entry::ConstArg:
      return grammar::const_arg(p);
    case Entry::Pattern:
      return grammar::pattern(p);
    case Entry::PatternNoRange:
      return grammar::pattern_no_range(p);
    case Entry::RangeEnd:
      return grammar::range_pattern_end(p);
  }
  return p.fail_here("unexpected token");
}

// Productions that wrap a finished node (Parser::precede) leave the root
// later in the vector: move the one node that is nobody's child or sibling
// to index 0, renumbering the two links that name either id.
void parse_move_root_first(Tree& tree) {
  Array<Node>& nodes = tree.nodes;
  Array<bool> linked(nodes.size(), false);
  for (const Node& n : nodes) {
    if (n.first_child != kNone) linked[n.first_child] = true;
    if (n.next_sibling != kNone) linked[n.next_sibling] = true;
  }
  NodeId root = 0;
  while (root < nodes.size() && linked[root]) ++root;
  if (root == 0 || root == nodes.size()) return;
  auto renumber = [root](NodeId& id) {
    if (id == 0) {
      id = root;
    } else if (id == root) {
      id = 0;
    }
  };
  for (Node& n : nodes) {
    renumber(n.first_child);
    renumber(n.next_sibling);
  }
  Node first = nodes[0];
  nodes[0] = nodes[root];
  nodes[root] = first;
}

}  // namespace

Result<Tree> parse(const TokenBuffer& tokens, uint32_t begin, uint32_t end, Entry entry) {
  return parse_in_place(tokens, begin, end, end, entry);
}

Result<Tree> parse_in_place(const TokenBuffer& tokens, uint32_t begin, uint32_t end, uint32_t limit,
                            Entry entry) {
  Tree tree(tokens);
  // Real code has about 0.85 nodes per token: one per token rarely grows.
  tree.nodes.reserve((end - begin) + 8);
  Parser p(tokens, begin, limit, tree);
  bool ok = parse_entry(p, entry);
  // What goes on past `end` is another node's: the root must stop there.
  if (ok && p.pos() != end) ok = p.fail("unexpected token", p.pos() < end ? p.pos() : end);
  if (!ok || p.failed()) return p.error();
  parse_move_root_first(tree);
  return tree;
}

}  // namespace zarnik::syntax
