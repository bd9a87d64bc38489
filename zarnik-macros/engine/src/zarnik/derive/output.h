// Collecting the pieces of the derive's output and assembling them: named
// projection types before an anonymous constant block, everything else
// inside it, after the alias `_zarnik` of the runtime crate. Generated code
// carries no lint allowances: the compiler sees it as the macro's own (see
// hygiene.h), and a crate's `forbid` would reject an `allow` in it.
#pragma once

#include "tokens/builder.h"
#include "zarnik/derive/context.h"

namespace zarnik::projection {

class GenerateTokens {
 public:
  // The block's opening, up to the runtime alias, is written ahead into the
  // inner list, so that the finished output can take that list over whole;
  // `expected_tokens` sizes that list.
  explicit GenerateTokens(uint32_t expected_tokens = 0);

  // Appends `tokens` to the pieces before the block (`outer`) or inside it.
  void extend(bool outer, const TokenBuffer& tokens);
  // The list a piece is built into directly, instead of through `extend`.
  TokenBuffer& list(bool outer) { return outer ? outer_ : inner_; }
  // Consumes the collector. The whole output: the outer pieces, then
  // "const _: () = { extern crate zarnik as _zarnik; «inner» «unpin» «drop» };"
  void into_tokens(const Context& cx, SpanTable& spans, TokenBuffer& out);

 private:
  TokenBuffer outer_;
  TokenBuffer inner_;
};

}  // namespace zarnik::projection
