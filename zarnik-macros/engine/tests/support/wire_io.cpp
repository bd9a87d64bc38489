// The bridge's two halves in C++, for tests and fuzz harnesses.
#include "support/wire_io.h"

#include "support/lexer.h"
#include "tokens/wire_text.h"
#include "zarnik/engine.h"

namespace zarnik::test {

// Flattens token streams into wire words, passes them to the engine and turns its answer back into
// tokens. encode_wire_input also records each token in a buffer whose indices are the wire
// numbers, and rebuild_wire_output needs that buffer together with span_count to resolve copies
// and span ids. In between, call_engine keeps what the sink received. The rebuild stops at the
// first malformed word and returns a message, which leaves the tokens made so far in `rebuilt`.
WireInput encode_wire_input(uint32_t kind, const std::vector<TokenRange>& streams) {
  WireInput in;
  std::vector<uint32_t>& w = in.words;
  // The header is version, kind, span count and stream count, followed by one length per stream.
  // The span count and the lengths start as zero and are filled in once the tokens have been
  // walked.
  w = {ZARNIK_WIRE_VERSION, kind, 0, static_cast<uint32_t>(streams.size())};
  w.resize(w.size() + streams.size(), 0);
  uint32_t next_span = 2;  // after the call site and the mixed site
  uint32_t index = 0;
  auto push = [&](uint32_t word, uint32_t span, uint32_t a, uint32_t b) {
    w.insert(w.end(), {word, span, a, b});
    ++index;
  };
  for (size_t s = 0; s < streams.size(); ++s) {
    const TokenBuffer& t = *streams[s].buffer;
    uint32_t first = index;
    for (uint32_t i = streams[s].begin; i < streams[s].end; ++i) {
      const Token& tok = t[i];
      switch (tok.kind) {
        case TokenKind::Open: {
          // The order of these two increments fixes the ids: a group at the very start gets 2 for
          // its whole span and 3 for its opening delimiter, and its first inner token continues
          // from 4.
          uint32_t whole = next_span++;
          uint32_t open = next_span++;
          in.tokens.push_open(tok.delimiter, open, whole, index);
          push(ZARNIK_TOK_OPEN | (static_cast<uint32_t>(tok.delimiter) << 16), open, whole, 0);
          break;
        }
        case TokenKind::Close: {
          uint32_t close = next_span++;
          in.tokens.push_close(close, index);
          push(ZARNIK_TOK_CLOSE, close, 0, 0);
          break;
        }
        case TokenKind::Punct: {
          uint32_t span = next_span++;
          in.tokens.push_leaf(TokenKind::Punct, t.text_of(tok), span, tok.spacing, index);
          uint32_t joint = tok.spacing == Spacing::Joint ? ZARNIK_JOINT_BIT : 0;
          // Punctuation travels as its character code inside the record and adds nothing to the
          // text; identifiers and literals store an offset and a length there instead.
          push(ZARNIK_TOK_PUNCT | joint, span, static_cast<unsigned char>(t.punct_of(i)), 0);
          break;
        }
        default: {
          uint32_t span = next_span++;
          std::string_view s_text = view(t.text_of(tok));
          in.tokens.push_leaf(tok.kind, s_text, span, Spacing::Alone, index);
          uint32_t offset = static_cast<uint32_t>(in.text.size());
          in.text.append(s_text.data(), s_text.size());
          push(tok.kind == TokenKind::Ident ? ZARNIK_TOK_IDENT : ZARNIK_TOK_LITERAL, span, offset,
               static_cast<uint32_t>(s_text.size()));
          break;
        }
      }
    }
    // The index runs on across streams, so the length is a difference, counted in tokens and not
    // in words. If the first stream has 3 tokens and the second 5, the stored lengths are 3 and 5.
    w[4 + s] = index - first;
  }
  w[2] = next_span;
  in.span_count = next_span;
  return in;
}

namespace {

void sink(void* context, const uint32_t* words, size_t word_count, const uint8_t* text,
          size_t text_len) {
  WireOutput& out = *static_cast<WireOutput*>(context);
  out.called = true;
  ++out.sink_calls;
  // The words and the text are copied, so the result does not depend on the engine's buffers after
  // the call. A second call would replace the first answer, and sink_calls shows that it happened.
  out.words.assign(words, words + word_count);
  out.text.assign(reinterpret_cast<const char*>(text), text_len);
}

}  // namespace

WireOutput call_engine(const uint32_t* words, size_t word_count, const std::string& text) {
  WireOutput out;
  zarnik_expand(words, word_count, reinterpret_cast<const uint8_t*>(text.data()), text.size(), sink,
                &out);
  return out;
}

std::string rebuild_wire_output(const WireOutput& out, const TokenBuffer& input,
                                uint32_t input_span_count, TokenBuffer& rebuilt) {
  rebuilt = TokenBuffer();
  const std::vector<uint32_t>& w = out.words;
  if (w.empty()) return "the engine failed";
  if (w.size() < 3 || w[0] != ZARNIK_WIRE_VERSION) return "malformed output (version)";
  uint64_t derived = w[1], ops = w[2];
  // A derived span takes three words and an operation four. With 2 derived spans and 3 operations
  // the operations start at word 9 and the output must be 21 words long. The 64-bit arithmetic
  // keeps large counts from wrapping into a matching length.
  uint64_t spans_end = 3 + derived * 3;
  if (w.size() != spans_end + ops * 4) return "malformed output (length)";
  uint64_t span_count = input_span_count;
  // span_count grows with the loop, so a derived span can refer to input spans and to derived ones
  // before it, but not to itself or a later one. With 10 input spans, the first derived id is 10
  // and its operands must be below 10.
  for (uint64_t k = 3; k < spans_end; k += 3, ++span_count) {
    if (w[k + 1] >= span_count || w[k + 2] >= span_count) return "malformed output (span)";
    if (w[k] > ZARNIK_SPAN_JOIN) return "malformed output (span op)";
  }
  auto text = [&](uint32_t a, uint32_t b, std::string_view& s) {
    // The sum is widened first, since two 32-bit values could wrap around to a small number and
    // pass the check.
    if (uint64_t(a) + b > out.text.size()) return false;
    s = std::string_view(out.text).substr(a, b);
    return true;
  };
  for (uint64_t k = spans_end; k < w.size(); k += 4) {
    uint32_t word = w[k], span = w[k + 1], a = w[k + 2], b = w[k + 3];
    if (span >= span_count) return "malformed output (span)";
    std::string_view s;
    switch (word & 0xff) {
      case ZARNIK_OP_COPY: {
        if (a >= input.size() || input[a].kind == TokenKind::Close) {
          return "malformed output (copy)";
        }
        uint32_t begin = static_cast<uint32_t>(rebuilt.size());
        rebuilt.append(input, a, input.tree_end(a));
        // Just the root of the copied tree is re-spanned. A leaf gets the span in both fields,
        // while a group gets it as its whole span and keeps the spans of its delimiters and
        // contents.
        if (b == 1) {
          Token& t = rebuilt.tokens[begin];
          t.group_span = span;
          if (t.kind != TokenKind::Open) t.span = span;
        }
        break;
      }
      case ZARNIK_OP_IDENT:
        if (!text(a, b, s)) return "malformed output (text)";
        // The bridge makes only what the engine may write anew.
        if (!is_new_ident(s)) {
          return "invalid identifier in output: `" + std::string(s) + "`";
        }
        rebuilt.push_leaf(TokenKind::Ident, s, span);
        break;
      case ZARNIK_OP_LITERAL:
        if (!text(a, b, s)) return "malformed output (text)";
        if (!is_wire_literal(s)) return "invalid literal in output: `" + std::string(s) + "`";
        rebuilt.push_leaf(TokenKind::Literal, s, span);
        break;
      case ZARNIK_OP_PUNCT: {
        if (!is_wire_punct(a)) return "invalid token in output";
        char c = static_cast<char>(a);
        Spacing spacing = (word & ZARNIK_JOINT_BIT) ? Spacing::Joint : Spacing::Alone;
        rebuilt.push_leaf(TokenKind::Punct, std::string_view(&c, 1), span, spacing);
        break;
      }
      case ZARNIK_OP_OPEN:
        if (a > ZARNIK_DELIM_NONE) return "malformed output (delimiter)";
        rebuilt.push_open(static_cast<Delimiter>(a), span, span);
        break;
      case ZARNIK_OP_CLOSE:
        // A balanced buffer has no open group, so there is nothing this delimiter could close.
        if (rebuilt.balanced()) return "malformed output (unbalanced)";
        rebuilt.push_close(span);
        break;
      case ZARNIK_OP_TEXT: {
        // What the compiler's `TokenStream::from_str` makes of the text:
        // its tokens, every one at the call site.
        if (span != kCallSite || !text(a, b, s)) return "malformed output (text run)";
        Lexed run = lex(s);
        if (!run.ok) return "malformed output (text run): " + run.error;
        uint32_t first = rebuilt.size();
        rebuilt.append(run.tokens, 0, run.tokens.size());
        // The lexer numbered these spans and origins for the run's own text. Here the same numbers
        // would point at unrelated input, so they are replaced.
        for (uint32_t i = first; i < rebuilt.size(); ++i) {
          Token& t = rebuilt.tokens[i];
          t.span = t.group_span = kCallSite;
          t.origin = kNone;
        }
        break;
      }
      default:
        return "malformed output (op)";
    }
  }
  if (!rebuilt.balanced()) return "malformed output (unbalanced)";
  return "";
}

}  // namespace zarnik::test
