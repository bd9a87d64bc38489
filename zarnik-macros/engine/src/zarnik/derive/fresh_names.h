// Names for what an expansion makes for its own use (hidden items, locals,
// bindings), chosen so that they collide with no name of the user's.
#pragma once

#include "tokens/builder.h"
#include "tokens/string.h"
#include "tokens/token.h"

namespace zarnik::projection {

// The identifiers of an input that a made name could be, and its
// lifetimes. Every base given to `append_name` or `prefix` begins with `_`,
// and making a name only appends `_` and digits, so one pass keeps just
// those words.
class FreshNames {
 public:
  explicit FreshNames(TokenRange input);

  // `base` (e.g. "'pin") lengthened with `_` while some lifetime of the
  // input, declared or used, starts with it: `'pin` and `'pinned` give
  // `'pin_`, `'pin_x` gives `'pin__`. A field's own binder counts too: in
  // `f: for<'pin> fn(&'pin u8)` it would shadow the projection's `'pin`.
  String lifetime(Text base) const;

  // Appends, with span `span`, the identifier `base` lengthened with `_`
  // until no identifier of the input (`r#x` counts as `x`) is that name.
  // Code copied from the input can then neither refer to the name nor be
  // shadowed by it, and a name the user declares cannot shadow it.
  void append_name(Text base, SpanId span, TokenBuilder& b) const;
  // The prefix of a numbered family of such names («prefix»0, «prefix»1,
  // ...): `base`, lengthened with `_` until no identifier of the input is
  // the prefix followed by digits.
  String prefix(Text base) const;

 private:
  Array<Text> candidates_;
  Array<Text> lifetimes_;  // without their `'`
};

}  // namespace zarnik::projection
