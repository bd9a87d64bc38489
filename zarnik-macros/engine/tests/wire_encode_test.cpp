// Encoding the engine's answer: new tokens become ops of their own, and
// whatever is still an unchanged copy of the input (a leaf, possibly with a
// new span, or a whole group) becomes one COPY.
#include <gtest/gtest.h>

#include <string>

#include "support/lexer.h"
#include "tokens/builder.h"
#include "wire/wire.h"
#include "zarnik/engine.h"

namespace zarnik::test {
namespace {

// The ops of an encoded answer, one per `|`:
//   copy N [@S]  ident `x` @S  literal `1` @S  punct ':' [joint] @S
//   open ( @S  close;  derived spans first, as `located_at(a, b) ;`.
std::string describe(const EncodedOutput& e) {
  const Array<uint32_t>& w = e.words;
  std::string text(e.text.data(), e.text.size());
  if (w.size() < 3 || w[0] != ZARNIK_WIRE_VERSION) return "bad header";
  std::string s;
  size_t at = 3;
  static const char* const kSpanOps[] = {"located_at", "resolved_at", "join"};
  for (uint32_t k = 0; k < w[1]; ++k, at += 3) {
    s += std::string(kSpanOps[w[at] % 3]) + "(" + std::to_string(w[at + 1]) + ", " +
         std::to_string(w[at + 2]) + ") ; ";
  }
  if (w.size() != at + size_t(w[2]) * 4) return "bad length";
  for (uint32_t k = 0; k < w[2]; ++k, at += 4) {
    uint32_t op = w[at], span = w[at + 1], a = w[at + 2], b = w[at + 3];
    std::string at_span = " @" + std::to_string(span);
    if (k > 0) s += " | ";
    switch (op & 0xff) {
      case ZARNIK_OP_COPY:
        s += "copy " + std::to_string(a) + (b == 1 ? at_span : "");
        break;
      case ZARNIK_OP_IDENT:
        s += "ident `" + text.substr(a, b) + "`" + at_span;
        break;
      case ZARNIK_OP_LITERAL:
        s += "literal `" + text.substr(a, b) + "`" + at_span;
        break;
      case ZARNIK_OP_PUNCT:
        s += std::string("punct '") + char(a) + "'" + (op & ZARNIK_JOINT_BIT ? " joint" : "") +
             at_span;
        break;
      case ZARNIK_OP_OPEN:
        s += std::string("open ") + "({[_"[a % 4] + at_span;
        break;
      case ZARNIK_OP_CLOSE:
        s += "close";
        break;
      case ZARNIK_OP_TEXT:
        s += "text `" + text.substr(a, b) + "`";
        break;
      default:
        s += "op " + std::to_string(op);
    }
  }
  return s;
}

// The input: 0 `struct` 1 `S` 2 `{` 3 `a` 4 `:` 5 `u8` 6 `,` 7 `b` 8 `:`
// 9 `(` 10 `u16` 11 `,` 12 `u32` 13 `)` 14 `}`; span ids are re-numbered so
// that token i has span 100 + i and a group's whole span is 200 + i.
constexpr const char* kInput = "struct S { a: u8, b: (u16, u32) }";

TokenBuffer numbered_input() {
  Lexed lexed = lex(kInput);
  TokenBuffer t = lexed.tokens;
  for (uint32_t i = 0; i < t.size(); ++i) {
    t.tokens[i].span = 100 + i;
    t.tokens[i].group_span = t[i].kind == TokenKind::Open ? 200 + i : 100 + i;
  }
  return t;
}

struct EncodeCase {
  const char* name;
  // Writes the answer; `spans` starts with 300 input spans.
  void (*answer)(const TokenBuffer& in, TokenBuffer& out, SpanTable& spans);
  const char* ops;
};

const EncodeCase kCases[] = {
    {"untouched input",
     [](const TokenBuffer& in, TokenBuffer& out, SpanTable&) { out.append(in, 0, in.size()); },
     "copy 0 | copy 1 | copy 2"},
    {"group edited inside",
     [](const TokenBuffer& in, TokenBuffer& out, SpanTable&) {
       out.append(in, 0, 5);  // opens `{`
       out.push_leaf(TokenKind::Ident, "u16", 7);
       out.append(in, 6, 15);  // the untouched `(...)`, then closes `{`
     },
     "copy 0 | copy 1 | open { @202 | copy 3 | copy 4 | ident `u16` @7 | copy 6 | copy 7 | "
     "copy 8 | copy 9 | close"},
    {"re-spanned leaf",
     [](const TokenBuffer& in, TokenBuffer& out, SpanTable&) {
       // A copy that keeps its origin under a new span (append_respanned
       // makes new tokens instead).
       out.append(in, 0, in.size());
       out.tokens[1].span = out.tokens[1].group_span = 7;
     },
     "copy 0 | copy 1 @7 | copy 2"},
    {"moved group",
     [](const TokenBuffer& in, TokenBuffer& out, SpanTable&) {
       out.push_leaf(TokenKind::Ident, "x", 7);
       out.append(in, 9, 14);
       out.append(in, 3, 4);
       out.append(in, 9, 14);
     },
     "ident `x` @7 | copy 9 | copy 3 | copy 9"},
    {"group with a token left out",
     [](const TokenBuffer& in, TokenBuffer& out, SpanTable&) {
       out.append(in, 9, 11);   // `( u16`
       out.append(in, 13, 14);  // `)`
     },
     "open ( @209 | copy 10 | close"},
    {"group with new delimiter spans",
     [](const TokenBuffer& in, TokenBuffer& out, SpanTable&) {
       TokenBuilder(out).append_respanned(in, 9, 14, 7);
     },
     "open ( @7 | copy 10 | copy 11 | copy 12 | close"},
    {"new group around copies",
     [](const TokenBuffer& in, TokenBuffer& out, SpanTable&) {
       out.push_open(Delimiter::Bracket, 7, 8);
       out.append(in, 3, 6);
       out.push_close(9);
     },
     "open [ @8 | copy 3 | copy 4 | copy 5 | close"},
    {"new tokens and derived spans",
     [](const TokenBuffer&, TokenBuffer& out, SpanTable& spans) {
       SpanId d = spans.located_at(1, 3);
       SpanId r = spans.resolved_at(d, 0);
       out.push_leaf(TokenKind::Ident, "r#y", d);
       out.push_leaf(TokenKind::Punct, ":", r, Spacing::Joint);
       out.push_leaf(TokenKind::Punct, ":", r);
       out.push_leaf(TokenKind::Literal, "\"s\"", 5);
       out.push_open(Delimiter::None, 6, 6);
       out.push_close(6);
     },
     "located_at(1, 3) ; resolved_at(300, 0) ; ident `r#y` @300 | punct ':' joint @301 | "
     "punct ':' @301 | literal `\"s\"` @5 | open _ @6 | close"},
    {"call-site template as text",
     [](const TokenBuffer&, TokenBuffer& out, SpanTable&) {
       TokenBuilder(out).q("impl<'pin> Foo { fn f(&self) -> u8 { 0 } }");
     },
     "text ` impl < 'pin > Foo { fn f ( & self ) -> u8 { 0 } } `"},
    {"text runs around copies and other spans",
     [](const TokenBuffer& in, TokenBuffer& out, SpanTable&) {
       TokenBuilder b(out);
       b.q("let x: ::core::option::Option<");
       b.append(in, 5, 6);  // `u8`, a copy
       b.q("> = None;");
       b.set_span(7);
       b.q("a b c d");  // not at the call site
     },
     "text ` let x : :: core :: option :: Option < ` | copy 5 | text ` > = None ; ` | "
     "ident `a` @7 | ident `b` @7 | ident `c` @7 | ident `d` @7"},
    {"tokens that must not become text",
     [](const TokenBuffer&, TokenBuffer& out, SpanTable&) {
       TokenBuilder b(out);
       // A raw identifier, a joint `/` before `/` (text would start a
       // comment), a string with an escape, a joint punct at the end of a run.
       b.ident("r#type").q("a b c d").punct('/', Spacing::Joint).punct('/');
       b.q("e f g h").literal("\"\\n\"").q("i j k l").punct('+', Spacing::Joint);
     },
     "ident `r#type` @0 | text ` a b c d ` | punct '/' joint @0 | text ` / e f g h ` | "
     "literal `\"\\n\"` @0 | text ` i j k l ` | punct '+' joint @0"},
    {"copied leaf with other text",
     [](const TokenBuffer& in, TokenBuffer& out, SpanTable&) {
       out.append(in, 1, 2);
       out.text[out[0].text_offset] = 'T';  // same origin, other text: a new token
     },
     "ident `T` @101"},
};

class WireEncode : public testing::TestWithParam<EncodeCase> {};

TEST_P(WireEncode, FoldsUnchangedCopies) {
  TokenBuffer in = numbered_input();
  TokenBuffer out;
  SpanTable spans(300);
  GetParam().answer(in, out, spans);
  ASSERT_TRUE(out.balanced());
  EXPECT_EQ(describe(encode_output(in, out, spans)), GetParam().ops);
}

INSTANTIATE_TEST_SUITE_P(Cases, WireEncode, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EncodeCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             name += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace zarnik::test
