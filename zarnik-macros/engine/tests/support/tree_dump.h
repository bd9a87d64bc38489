// Test support: syntax trees as S-expressions of node kinds, and a one-call
// "lex this text and parse it as that entry" for table-driven parser tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "support/kind_names.h"
#include "support/lexer.h"
#include "syntax/parse.h"
#include "syntax/tree.h"

namespace zarnik::test {

// `(Struct (Visibility) (Name) (NamedFields (NamedField (Name) (PathType ...))))`
std::string dump_tree(const syntax::Tree& tree);
std::string dump_node(syntax::NodeRef node);

// Checks what every tree must satisfy: the root covers [begin, end), each
// child lies inside its parent, children are in order and do not overlap.
// Empty when it holds, otherwise what is wrong.
std::string check_tree_shape(const syntax::Tree& tree, uint32_t begin, uint32_t end);

struct Parsed {
  std::unique_ptr<Lexed> lexed;  // owns the tokens the tree refers to
  Result<syntax::Tree> tree;

  bool ok() const { return lexed->ok && tree.ok(); }
  // The dump of the tree, or "error: <message> @ `<text under the error>`"
  // (`<end>` for the call site).
  std::string dump() const;
  // The error alone, as in dump(); empty when parsing succeeded.
  std::string error() const;
};

// Lexes `source` with the test lexer and parses all of it as `entry`.
Parsed parse_text(std::string_view source, syntax::Entry entry, const LexOptions& options = {});

}  // namespace zarnik::test
