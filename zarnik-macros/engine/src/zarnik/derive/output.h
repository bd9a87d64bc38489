// Collecting the pieces of the derive's output and assembling them: named
// projection types before an anonymous constant block, everything else
// inside it, after the alias `_zarnik` of the runtime crate; and the lint
// allowances that keep the user's lint settings off generated code.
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
  // "#[allow(...)] const _: () = { extern crate zarnik as _zarnik; «inner» «unpin» «drop» };"
  void into_tokens(const Context& cx, TokenBuffer& out);

 private:
  TokenBuffer outer_;
  TokenBuffer inner_;
};

// The thirteen lints allowed on the block and on named projection types,
// each followed by a comma.
void global_allowed_lints(TokenBuilder& b);

// The allowance attributes of the mutable, shared and owned projection type.
struct ProjAllowedLints {
  TokenBuffer mut_attrs, ref_attrs, owned_attrs;
};
ProjAllowedLints proj_allowed_lints(const Context& cx);

}  // namespace zarnik::projection
