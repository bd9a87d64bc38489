// The error value's spans, and the diagnostic tokens of an error.
//
// A path resolves with the edition of its first token's span. The user's
// spans carry the user's edition, in which `::core` may be a path into the
// crate root (edition 2015, where no `extern crate core;` puts it there),
// while `core` is found through the extern prelude in every edition. Spans
// resolved at the call site would carry this crate's edition instead, but
// then every diagnostic would also name the macro expansion it came from.
// The call site itself resolves with this crate's edition, so errors there
// keep the absolute path, which no item of the user's can shadow. The
// relative path fails where the user's scope has no extern prelude
// (`#![no_implicit_prelude]`) or its own `core`: where the output is an item,
// an `extern crate` in a block of its own names `core` instead, which needs
// neither. (A macro-expanded `extern crate` may not shadow a crate's name,
// hence the alias; the block keeps it apart from the user's names.)
#include "error.h"

#include "tokens/builder.h"

namespace zarnik {

namespace {

// "«path» { "«message»" }", with the near miss the message's second line:
// the compiler's own notes on an error come after its snippet, which a
// `compile_error!` cannot add to.
void error_invocation(TokenBuilder& b, const Error& error, Text path) {
  b.q(path);
  b.set_span(error.end);
  String literal = "\"";
  append_string_literal_body(error.message, literal);
  if (!error.meant.empty()) {
    append_string_literal_body(String("\nhelp: did you mean `") + error.meant + "`?", literal);
  }
  literal += '"';
  b.open(Delimiter::Brace).literal(literal).close();
}

}  // namespace

Error Error::spanned(const TokenBuffer& b, uint32_t begin, uint32_t end, String message) {
  if (begin >= end) return Error::at(kCallSite, move(message));
  uint32_t last = begin;
  for (uint32_t i = begin; i < end; i = b.tree_end(i)) last = i;
  return Error{move(message), b.tree_span(begin), b.tree_span(last), {}};
}

void append_compile_error(TokenBuffer& out, const Error& error) {
  TokenBuilder b(out, error.start);
  error_invocation(
      b, error,
      error.start == kCallSite ? Text("::core::compile_error!") : Text("core::compile_error!"));
}

void append_item_compile_error(TokenBuffer& out, const Error& error) {
  if (error.start == kCallSite) {
    append_compile_error(out, error);
    return;
  }
  TokenBuilder b(out, error.start);
  b.q("const _: () = { extern crate core as __zarnik_core;");
  error_invocation(b, error, "__zarnik_core::compile_error!");
  b.set_span(error.start);
  b.q("};");
}

}  // namespace zarnik
