// Test support: a syntax tree printed as its source text with brackets
// around the nodes of the kinds that show how operators grouped, e.g.
// `a + b * c` as `(a + (b * c))`. Tables of precedence cases read better
// this way than as dumps of node kinds.
#pragma once

#include <string>

#include "syntax/tree.h"

namespace zarnik::test {

// Every token of `node` in order; `(` before and `)` after each operator,
// postfix, closure, jump, `let`, range and reference node (expressions and
// patterns). Walks with an explicit stack, so deep trees are fine.
std::string bracketed(syntax::NodeRef node);

}  // namespace zarnik::test
