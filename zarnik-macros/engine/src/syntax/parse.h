// Entry points of the syntax layer: parse a token stream as one kind of
// node. The whole stream must be consumed; leftovers are "unexpected token".
#pragma once

#include "error.h"
#include "syntax/tree.h"

namespace zarnik::syntax {

enum class Entry : uint8_t {
  SourceFile,      // root SourceFile
  Item,            // root: the item's node (Struct, Enum, Fn, Impl, ...); for an item in
                   //   an invisible group (`$i`), a TokenTrees root holding it
  Impl,            // root Impl; any other item is an error
  Type,            // root: the type's node
  TypePath,        // root PathType without a qualified self
  Path,            // root Path (type style)
  ExprPath,        // root Path (expression style: `Vec::<T>::new`)
  Visibility,      // root Visibility; an empty stream gives an empty TokenTrees root
  OuterAttrs,      // root TokenTrees whose children are the Attr nodes
  MetaList,        // root MetaList
  Generics,        // root GenericParams (possibly empty)
  WherePredicate,  // root WherePred
  Stmts,           // root TokenTrees whose children are the statements
  Expr,            // root: the expression's node
  ConstArg,        // root ConstArg: `3`, `{ N + 1 }`, a path `N` (a const parameter's default)
  Pattern,         // root: the pattern's node
  PatternNoRange,  // root: a pattern that is no range nor or-pattern (a range's start)
  RangeEnd,        // root: the end of a range pattern (LiteralPat, PathPat or ParenPat)
};

// The tree refers to `tokens`, which must outlive it.
Result<Tree> parse(const TokenBuffer& tokens, uint32_t begin, uint32_t end, Entry entry);
inline Result<Tree> parse(TokenRange r, Entry entry) {
  return parse(*r.buffer, r.begin, r.end, entry);
}
// Parses tokens [begin, end) as `entry` where they stand in a level of the
// stream that goes on to `limit`: the grammar looks past `end` as it would
// reading the whole level, and the root must end at `end`.
Result<Tree> parse_in_place(const TokenBuffer& tokens, uint32_t begin, uint32_t end, uint32_t limit,
                            Entry entry);

}  // namespace zarnik::syntax
