// Running handlers on lexed source text.
#include "support/expand.h"

#include <exception>
#include <new>

#include "error.h"
#include "macros.h"
#include "platform/stack.h"
#include "tokens/builder.h"

namespace zarnik::test {

namespace {

// Picks the handler that run() calls. Derive also turns off the stripping of a leading attribute,
// so the whole source stays in the item.
enum class Kind { Attribute, PinnedDrop, Derive };

Expanded run(std::string_view source, Kind kind, const LexOptions& options) {
  Expanded e;
  e.lexed = lex(source, options);
  e.spans = SpanTable(static_cast<uint32_t>(e.lexed.spans.size()));
  const TokenBuffer& t = e.lexed.tokens;
  // A lexer failure is not thrown but written to the output as a compile_error!, so a test can
  // read it through error().
  if (!e.lexed.ok) {
    append_compile_error(e.out, Error::at(kCallSite, "test lexer: " + Text(e.lexed.error)));
    return e;
  }
  // Both ranges point into e.lexed.tokens, so `e` has to stay in place until the handler is done.
  TokenRange args{&t, 0, 0}, item{&t, 0, t.size()};
  // For `#[zarnik(a)] struct S;` the `[` at 1 closes at 6 and the `(` at 3 closes at 5, so args is
  // [4, 5) and the item starts at 7. Without parentheses args stays empty.
  if (kind != Kind::Derive && t.is_punct(0, '#') && t.is_open(1, Delimiter::Bracket)) {
    uint32_t close = t[1].partner;
    if (t.is_open(3, Delimiter::Parenthesis)) args = TokenRange{&t, 4, t[3].partner};
    item.begin = close + 1;
  }
  // On the engine's own stack, as the entry point runs a handler.
  struct Run {
    MacroCall call;
    Kind kind;
    TokenBuffer& out;
    std::exception_ptr failure;
  } run{MacroCall{t, args, item, e.spans}, kind, e.out, nullptr};
  bool ran = run_on_engine_stack(
      [](void* raw) {
        Run& r = *static_cast<Run*>(raw);
        try {
          switch (r.kind) {
            case Kind::Attribute:
              attribute(r.call, r.out);
              break;
            case Kind::PinnedDrop:
              pinned_drop::entry(r.call, r.out);
              break;
            case Kind::Derive:
              derive(r.call, r.out);
              break;
          }
        } catch (...) {
          // Carried back as a pointer and rethrown on the caller's stack, so the exception does
          // not unwind through run_on_engine_stack.
          r.failure = std::current_exception();
        }
      },
      &run);
  if (!ran) throw std::bad_alloc();
  if (run.failure) std::rethrow_exception(run.failure);
  return e;
}

}  // namespace

Expanded expand_attribute(std::string_view source, const LexOptions& options) {
  return run(source, Kind::Attribute, options);
}
Expanded expand_pinned_drop(std::string_view source, const LexOptions& options) {
  return run(source, Kind::PinnedDrop, options);
}
Expanded expand_derive(std::string_view source, const LexOptions& options) {
  return run(source, Kind::Derive, options);
}

std::string Expanded::text() const { return str(to_source(out, 0, out.size())); }

std::string_view Expanded::span_text_of(uint32_t i) const {
  return span_text(lexed, spans, out[i].group_span);
}

namespace {

// The end of a `[::] core :: compile_error ! { "message" }` at `at` (the
// path's first segment may be the item form's alias of `core`), or 0.
uint32_t invocation_end(const TokenBuffer& out, uint32_t at) {
  // A leading `::` is two tokens, so `::core::compile_error!{"m"}` at 0 has its path at 2 and ends
  // at 10. A match ends at 8 or later, which leaves 0 free to mean none.
  uint32_t path = out.is_punct(at, ':') ? at + 2 : at;
  if (out.size() < path + 8 || out[path].kind != TokenKind::Ident ||
      !out.is_ident(path + 3, "compile_error") || !out.is_open(path + 5, Delimiter::Brace)) {
    return 0;
  }
  return path + 8;
}

// "const _: () = { extern crate core as «alias»; «invocation» };": 13 tokens
// before the invocation, 2 after it.
constexpr uint32_t kItemHead = 13, kItemTail = 2;

bool is_item_form(const TokenBuffer& out, uint32_t at) {
  return out.size() > at + kItemHead && out.is_ident(at, "const") && out.is_ident(at + 8, "crate");
}

}  // namespace

uint32_t Expanded::error_invocation_end(uint32_t begin) const {
  return invocation_end(out, is_item_form(out, begin) ? begin + kItemHead : begin);
}

uint32_t Expanded::error_size_at(uint32_t begin) const {
  uint32_t end = error_invocation_end(begin);
  if (end == 0) return 0;
  // An item form at 0 with an eight-token invocation has its end at 21 and a size of 21 + 2 = 23.
  return end + (is_item_form(out, begin) ? kItemTail : 0) - begin;
}

uint32_t Expanded::error_size() const { return error_size_at(0); }

uint32_t Expanded::error_begin() const {
  // Steps over whole token trees, so an invocation nested in some other group is not found; the
  // item form is recognised from its `const`.
  for (uint32_t i = 0; i < out.size(); i = out.tree_end(i)) {
    if (error_size_at(i) != 0) return i;
  }
  return out.size();
}

std::string Expanded::error() const {
  uint32_t begin = error_begin();
  if (begin == out.size()) return "";
  uint32_t end = error_invocation_end(begin);
  std::string message = str(out.text_of(end - 2));
  return message + " @ `" + std::string(span_text_of(begin)) + "` .. `" +
         std::string(span_text_of(end - 3)) + "`";
}

}  // namespace zarnik::test
