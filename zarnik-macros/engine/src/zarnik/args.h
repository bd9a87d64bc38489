// The arguments of `#[zarnik(...)]`, as the derive finds them again in the
// private attribute `#[pin(__private(args))]` that the attribute rewrite put
// on the item, and the checks on their combinations.
#pragma once

#include "error.h"
#include "syntax/tree.h"
#include "tokens/token.h"

namespace zarnik {

// The span of an argument that may be absent.
struct MaybeSpan {
  bool present = false;
  SpanId span = kCallSite;
};

// Which `Unpin` implementation to generate.
struct UnpinImpl {
  enum Kind : uint8_t {
    Default,   // neither `UnsafeUnpin` nor `!Unpin`
    Unsafe,    // `UnsafeUnpin`; span of that identifier
    Negative,  // `!Unpin`; span from `!` to `Unpin`
  };
  Kind kind = Default;
  SpanId span = kCallSite;
};

// The `project_replace` argument.
struct ProjReplace {
  enum Kind : uint8_t {
    None,     // not given
    Unnamed,  // `project_replace`; span of the keyword
    Named,    // `project_replace = Name`; span from the keyword to the name
  };
  Kind kind = None;
  SpanId span_ = kCallSite;
  uint32_t name = kNone;  // token index of Name (Named only)

  // Whether `project_replace` was asked for at all, and its span.
  MaybeSpan span() const { return MaybeSpan{kind != None, span_}; }
  // The token of Name for `Named`, else kNone.
  uint32_t ident() const { return kind == Named ? name : kNone; }
};

// Names are token indices into the buffer of the parsed item.
struct Args {
  MaybeSpan pinned_drop;  // span of `PinnedDrop`
  UnpinImpl unpin_impl;
  uint32_t project = kNone;      // Name of `project = Name`
  uint32_t project_ref = kNone;  // Name of `project_ref = Name`
  ProjReplace project_replace;
  // A token that the `#[zarnik]` attribute wrote (the `__private` of the
  // private arguments attribute): its span has the attribute's resolution.
  SpanId attribute_site = kCallSite;
  // The runtime crate: PATH of `crate = PATH`, or `::zarnik`.
  TokenBuffer runtime;
  bool runtime_given = false;  // `crate = PATH` was given
};

// Finds the private arguments attribute among the attributes of `item` (its
// Attr children) and parses the arguments it carries. Joined spans are
// recorded in `spans`. Fails when the attribute is missing or malformed;
// a mistake in the arguments themselves goes to `mistake` (see below).
Result<Args> parse_args(syntax::NodeRef item, SpanTable& spans, FirstError& mistake);

// Parses argument tokens `[begin, end)` of `tokens`, e.g.
// `PinnedDrop, project = Proj, !Unpin`. An argument that cannot be read
// (malformed, unknown, repeated) is left out, and of two that exclude each
// other one gives way. The first such problem, in reading order, goes to
// `mistake`; the later ones wait until it is fixed.
Args parse_args_tokens(const TokenBuffer& tokens, uint32_t begin, uint32_t end, SpanTable& spans,
                       FirstError& mistake);

}  // namespace zarnik
