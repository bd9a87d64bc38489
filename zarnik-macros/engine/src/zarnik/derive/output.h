// Collecting the pieces of the derive's output and assembling them: named
// projection types before an anonymous constant block, everything else
// inside it, after the alias `_zarnik` of the runtime crate. Generated code
// carries no lint allowances: the compiler sees it as the macro's own (see
// hygiene.h), and a crate's `forbid` would reject an `allow` in it.
#pragma once

#include "tokens/builder.h"
#include "zarnik/derive/context.h"

namespace zarnik::projection {

// Where a piece of the output goes: the named projection types, which the
// user's code names, before the anonymous constant block; everything else
// inside it.
enum class Place : uint8_t { BeforeBlock, InBlock };

class GenerateTokens {
 public:
  // Writes straight into `out` (empty), sized for `expected_tokens`: the
  // pieces before the block as they come, then, from the first piece in it
  // on, the block. So every piece before the block must be written before
  // the first one in it (the expansions write the named projection types
  // first); `finish` reports one that comes late as an internal error.
  GenerateTokens(const Context& cx, TokenBuffer& out, uint32_t expected_tokens);

  // The buffer a piece at `place` is built into directly.
  TokenBuffer& at(Place place);
  // Closes the output: "«pieces before» const _: () = { «alias_decl»
  // «pieces in» «unpin» «drop» };"
  // `pinned_types` are the types of the pinned fields, in field order.
  Status finish(const Array<TokenRange>& pinned_types, SpanTable& spans);
  // Closes the output without the `Unpin` and `Drop` pieces: for an item
  // that cannot compile, so that the compiler's own error is the only one.
  Status finish_without_impls();

 private:
  void open_block();

  const Context& cx_;
  TokenBuffer& out_;
  bool block_open_ = false;
  bool out_of_order_ = false;  // a piece before the block came after it opened
};

}  // namespace zarnik::projection
