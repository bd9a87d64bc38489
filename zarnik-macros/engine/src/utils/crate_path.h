// The `crate = PATH` argument of `#[zarnik]` and `#[pinned_drop]`: where
// generated code finds the runtime crate when another crate re-exports it
// (`crate = ::facade::zarnik`, `crate = $crate::zarnik` in a `macro_rules!`
// front door, or the string form `crate = "facade::zarnik"`). Without it,
// generated code names the runtime `::zarnik`.
#pragma once

#include "error.h"
#include "tokens/token.h"

namespace zarnik {

// Appends `::zarnik`.
void append_default_runtime_path(TokenBuffer& out);

// Reads PATH, the value of `crate = PATH`, from tokens [at, end) up to the
// next `,` and appends it to `out`: copies of its tokens, or for the string
// form tokens made from its text, at the string's span. `name` is the token
// `crate`, for errors. Returns where the path ends.
Result<uint32_t> read_crate_path(const TokenBuffer& tokens, uint32_t name, uint32_t at,
                                 uint32_t end, TokenBuffer& out);

// Appends the PATH of a `crate = PATH` among the arguments [begin, end), or
// the default path when there is none; fails only for a malformed PATH.
// The other arguments are not looked at.
Status find_crate_path(const TokenBuffer& tokens, uint32_t begin, uint32_t end, TokenBuffer& out);

}  // namespace zarnik
