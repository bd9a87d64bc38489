// The three macro handlers as the entry point sees them. Each writes its
// whole output, diagnostics included, into `out`.
#pragma once

#include "error.h"
#include "tokens/token.h"

namespace zarnik {

struct MacroCall {
  const TokenBuffer& tokens;  // all input tokens
  TokenRange args;            // the attribute's arguments (empty for the derive)
  TokenRange item;            // the annotated item
  SpanTable& spans;           // derived spans go here
};

// `#[zarnik(args)] item`: the attribute rewrite.
void attribute(MacroCall& call, TokenBuffer& out);
// `#[derive(__ZarnikInternalDerive)]`: the projection derive.
void derive(MacroCall& call, TokenBuffer& out);

namespace pinned_drop {
// `#[pinned_drop(args)] impl ...`: parses the block, then validates and
// expands it.
void entry(MacroCall& call, TokenBuffer& out);
}  // namespace pinned_drop

// An error the user's input can never cause.
inline Error internal_error(Text what) {
  return Error::at(kCallSite, "internal error of zarnik: " + what);
}

}  // namespace zarnik
