// What the compiler can hand a macro as the text of a token: the checks the
// wire decoder applies to every identifier, literal and punctuation token
// (and the test tools to the engine's output).
#pragma once

#include <cstdint>

#include "tokens/text.h"

namespace zarnik {

// An identifier as `proc_macro::Ident` prints it: XID text (non-ASCII
// characters are accepted when they are well-formed UTF-8 scalar values:
// the engine only compares identifiers, so the exact XID classes do not
// matter to it), `r#` and an identifier, or `$crate`. The raw ones that the
// compiler refuses are included: it reports them, then hands them over.
bool is_wire_ident(Text s);

// `r#_`, `r#crate`, `r#self`, `r#super` or `r#Self`: the compiler reports
// each as an error of its own, and no new `proc_macro::Ident` can be made
// of it; the engine's answer can only copy the input's token.
bool is_refused_raw_ident(Text s);

// An identifier the engine may write anew, not only copy: a wire identifier
// but a refused raw one or `$crate` (a new `$crate` would resolve by the
// span it was given, not to the crate of the macro that wrote it).
bool is_new_ident(Text s);

// A literal as `proc_macro::Literal` prints it, checked as far as the engine
// relies on it: well-formed UTF-8 that starts the way a literal does (a digit,
// a quote, `b'` `b"` `br`, `c"` `cr`, `r"` `r#`, or `-` and a digit for the
// negative numbers a macro may have built).
bool is_wire_literal(Text s);

// One of the characters a `proc_macro::Punct` can hold.
bool is_wire_punct(uint32_t c);

}  // namespace zarnik
