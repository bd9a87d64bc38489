// The C entry point: decode, dispatch, encode, and the catch-all that keeps
// every failure inside the engine from reaching the compiler as a crash.
#include <new>  // std::bad_alloc, and std::exception, its base

#include "macros.h"
#include "platform/stack.h"
#include "wire/wire.h"
#include "zarnik/engine.h"

namespace zarnik {
namespace {

void expand(const uint32_t* words, size_t word_count, const uint8_t* text, size_t text_len,
            ZarnikSink sink, void* context) {
  Result<DecodedInput> decoded = decode_input(words, word_count, text, text_len);
  TokenBuffer out;
  SpanTable spans(decoded.ok() ? decoded->span_count : 1);
  if (!decoded.ok()) {
    append_compile_error(out, decoded.error());
  } else {
    DecodedInput& in = *decoded;
    bool two = in.stream_count() == 2;
    TokenRange none{&in.tokens, 0, 0};
    MacroCall call{in.tokens, two ? in.stream(0) : none, in.stream(in.stream_count() - 1), spans};
    switch (in.macro_kind) {
      case ZARNIK_MACRO_ATTRIBUTE:
        attribute(call, out);
        break;
      case ZARNIK_MACRO_PINNED_DROP:
        pinned_drop::entry(call, out);
        break;
      case ZARNIK_MACRO_DERIVE:
        derive(call, out);
        break;
      default:
        append_compile_error(out, internal_error("unknown macro kind"));
        break;
    }
  }
  if (!out.balanced()) {
    out = TokenBuffer();
    append_compile_error(out, internal_error("unbalanced output"));
  }
  EncodedOutput e = encode_output(decoded.ok() ? decoded->tokens : TokenBuffer(), out, spans);
  sink(context, e.words.data(), e.words.size(), reinterpret_cast<const uint8_t*>(e.text.data()),
       e.text.size());
}

// The output when the engine itself failed: one compile_error! at the call
// site. Should even that fail, an empty answer tells the bridge to report
// the internal error itself.
void fail(ZarnikSink sink, void* context, const char* what) noexcept {
  try {
    TokenBuffer out;
    append_compile_error(out, internal_error(Text::from_c_string(what)));
    EncodedOutput e = encode_output(TokenBuffer(), out, SpanTable());
    sink(context, e.words.data(), e.words.size(), reinterpret_cast<const uint8_t*>(e.text.data()),
         e.text.size());
  } catch (...) {
    sink(context, nullptr, 0, nullptr, 0);
  }
}

}  // namespace
}  // namespace zarnik

namespace zarnik {
namespace {

struct Call {
  const uint32_t* words;
  size_t word_count;
  const uint8_t* text;
  size_t text_len;
  ZarnikSink sink;
  void* sink_context;
};

// Runs on the engine's own stack: nothing may leave it by an exception.
void expand_or_fail(void* raw) noexcept {
  const Call& c = *static_cast<const Call*>(raw);
  try {
    expand(c.words, c.word_count, c.text, c.text_len, c.sink, c.sink_context);
  } catch (const std::bad_alloc&) {
    fail(c.sink, c.sink_context, "out of memory");
  } catch (const std::exception& e) {
    fail(c.sink, c.sink_context, e.what());
  } catch (...) {
    fail(c.sink, c.sink_context, "unknown exception");
  }
}

}  // namespace
}  // namespace zarnik

extern "C" void zarnik_expand(const uint32_t* words, size_t word_count, const uint8_t* text,
                              size_t text_len, ZarnikSink sink, void* sink_context) {
  zarnik::Call call{words, word_count, text, text_len, sink, sink_context};
  if (!zarnik::run_on_engine_stack(zarnik::expand_or_fail, &call)) {
    zarnik::fail(sink, sink_context, "out of memory");  // no stack could be reserved
  }
}
