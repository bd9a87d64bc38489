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
  // Writes straight into `out` (empty), sized for `expected_tokens`: the
  // outer pieces as they come, then, from the first inner piece on, the
  // block. So every outer piece must be written before the first inner one
  // (the expansions write the named projection types first).
  GenerateTokens(const Context& cx, TokenBuffer& out, uint32_t expected_tokens);

  // Appends `tokens` to the pieces before the block (`outer`) or inside it.
  void extend(bool outer, const TokenBuffer& tokens);
  // The list a piece is built into directly, instead of through `extend`.
  TokenBuffer& list(bool outer);
  // Closes the output: "«outer pieces» const _: () = { «alias_decl» «inner»
  // «unpin» «drop» };"
  void finish(const Context& cx, SpanTable& spans);

 private:
  void open_block(const Context& cx);

  const Context& cx_;
  TokenBuffer& out_;
  bool block_open_ = false;
};

}  // namespace zarnik::projection
