// Fuzz harness: bytes as Rust source, lexed into the token trees the
// compiler hands a macro and flattened into the wire buffer the bridge
// builds, then run through each macro as the compiler would run it:
// `#[zarnik]` on the item and the hidden derive on the attribute's output,
// and `#[pinned_drop]` on the same item. Any answer the bridge would refuse,
// and any internal error, is a crash; so is a tree of the item with `Self`
// replaced, grafted from the item's own, that differs from the parser's.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/harness.h"
#include "support/lexer.h"
#include "support/wire_io.h"
#include "syntax/parse.h"
#include "utils/replace_receiver.h"
#include "wire/wire.h"
#include "zarnik/engine.h"

namespace zarnik::fuzz {
namespace {

TokenBuffer run(uint32_t kind, const std::vector<TokenRange>& streams, const char* macro) {
  test::WireInput in = test::encode_wire_input(kind, streams);
  TokenBuffer out =
      answer(in.words.data(), in.words.size(), in.text, in.tokens, in.span_count, macro);
  if (has_internal_error(out))
    fail(macro, "internal error: " + test::str(to_source(out, 0, out.size())));
  return out;
}

bool same_tree(syntax::NodeRef a, syntax::NodeRef b) {
  std::vector<std::pair<syntax::NodeRef, syntax::NodeRef>> todo{{a, b}};
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    if (x.valid() != y.valid()) return false;
    if (!x.valid()) continue;
    if (x.kind() != y.kind() || x.begin() != y.begin() || x.end() != y.end() ||
        x.node().flags != y.node().flags) {
      return false;
    }
    todo.push_back({x.next_sibling(), y.next_sibling()});
    todo.push_back({x.first_child(), y.first_child()});
  }
  return true;
}

// Where the derive makes the tree of an item with `Self` replaced from the
// item's own tree, that tree must be the one the parser gives the new tokens.
void check_self_tree(const TokenBuffer& t) {
  Result<syntax::Tree> tree = syntax::parse(t, 0, t.size(), syntax::Entry::Item);
  if (!tree) return;
  test::Lexed self_ty = test::lex("S<'a, T>");
  TokenBuffer out;
  TokenRange self_range{&self_ty.tokens, 0, self_ty.tokens.size()};
  Result<syntax::Tree> grafted = utils::replace_self_in_tree(tree->root(), self_range, out);
  Result<syntax::Tree> parsed = syntax::parse(out, 0, out.size(), syntax::Entry::Item);
  if (grafted.ok() != parsed.ok()) {
    fail("Self tree", "the graft and the parser disagree on whether the rewritten item parses: " +
                          test::str(to_source(out, 0, out.size())));
  }
  if (!parsed) return;
  if (!same_tree(grafted->root(), parsed->root())) {
    fail("Self tree", "the tree made from the item's is not the parser's: " +
                          test::str(to_source(out, 0, out.size())));
  }
}

}  // namespace
}  // namespace zarnik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zarnik;
  std::string_view source(reinterpret_cast<const char*>(data), size);
  test::Lexed lexed = test::lex(source);
  if (!lexed.ok) return 0;
  const TokenBuffer& t = lexed.tokens;
  std::vector<TokenRange> streams = fuzz::attribute_streams(t);
  // The test lexer takes some text the compiler's lexer refuses (identifier
  // characters outside XID, say); what the decoder refuses for that reason
  // is no finding.
  test::WireInput probe = test::encode_wire_input(ZARNIK_MACRO_ATTRIBUTE, streams);
  if (!decode_input(probe.words.data(), probe.words.size(),
                    reinterpret_cast<const uint8_t*>(probe.text.data()), probe.text.size())
           .ok()) {
    return 0;
  }

  TokenBuffer attribute = fuzz::run(ZARNIK_MACRO_ATTRIBUTE, streams, "#[zarnik]");
  TokenBuffer item;
  if (fuzz::derive_input(attribute, item)) {
    fuzz::run(ZARNIK_MACRO_DERIVE, {TokenRange{&item, 0, item.size()}}, "derive");
  }
  fuzz::run(ZARNIK_MACRO_PINNED_DROP, streams, "#[pinned_drop]");
  fuzz::check_self_tree(t);
  return 0;
}
