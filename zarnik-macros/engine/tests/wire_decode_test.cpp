// Decoding the bridge's buffer: what the compiler can hand over decodes to
// the same tokens, and every malformed field answers with the internal error.
#include <gtest/gtest.h>

#include <string>

#include "support/lexer.h"
#include "support/wire_io.h"
#include "tokens/wire_text.h"
#include "wire/wire.h"
#include "zarnik/engine.h"

namespace zarnik::test {
namespace {

// The derive's input for `source` as the bridge would flatten it.
WireInput derive_input(const char* source) {
  Lexed lexed = lex(source);
  // A fatal ASSERT works only in a function that returns void, so a source that fails to lex is
  // recorded here and encoding still runs on whatever tokens there are.
  EXPECT_TRUE(lexed.ok) << lexed.error;
  return encode_wire_input(ZARNIK_MACRO_DERIVE, {lexed.all()});
}

// Buffers are built from `struct S { a : u8 }`: tokens 0 `struct`, 1 `S`,
// 2 `{`, 3 `a`, 4 `:`, 5 `u8`, 6 `}`.
constexpr const char* kItem = "struct S { a: u8 }";

// One leaf of each text the compiler may give a token, in a derive input.
WireInput leaves(TokenKind kind, const std::vector<std::string>& texts) {
  // Every leaf gets span 0. The range below holds a pointer to this local buffer, so it must be
  // encoded before the function returns.
  TokenBuffer t;
  for (const std::string& s : texts) t.push_leaf(kind, s, 0);
  return encode_wire_input(ZARNIK_MACRO_DERIVE, {TokenRange{&t, 0, t.size()}});
}

Result<DecodedInput> decode(const WireInput& in) {
  // The first length counts 32-bit words, the second counts bytes. The text lives in a string of
  // char and is only viewed as bytes, not converted, so `in` must stay alive during the call.
  return decode_input(in.words.data(), in.words.size(),
                      reinterpret_cast<const uint8_t*>(in.text.data()), in.text.size());
}

TEST(WireDecode, GivesTheTokensTheBridgeSent) {
  Lexed lexed = lex("#[a(b)] fn f<'a>(x: &'a u8) -> r#type { \"s\"; b'c'; 1.5e3 }");
  ASSERT_TRUE(lexed.ok);
  // The ranges are half-open and meet at 7: `#`, `[`, `a`, `(`, `b`, `)`, `]` are tokens 0 to 6,
  // and `fn` is token 7. Adding a token to the attribute in the source means moving both 7s and
  // the expected end of stream 0 below.
  TokenRange args{&lexed.tokens, 0, 7}, item{&lexed.tokens, 7, lexed.tokens.size()};
  WireInput in = encode_wire_input(ZARNIK_MACRO_ATTRIBUTE, {args, item});
  Result<DecodedInput> d = decode(in);
  ASSERT_TRUE(d.ok()) << d.error().message;
  EXPECT_EQ(d->macro_kind, uint32_t(ZARNIK_MACRO_ATTRIBUTE));
  EXPECT_EQ(d->span_count, in.span_count);
  ASSERT_EQ(d->stream_count(), 2u);
  EXPECT_EQ(d->stream(0).end, 7u);
  const TokenBuffer& got = d->tokens;
  // The size check is fatal because the loop indexes both buffers with the same i. The expected
  // tokens are those the encoder kept in `in`, both streams in one sequence.
  ASSERT_EQ(got.size(), in.tokens.size());
  for (uint32_t i = 0; i < got.size(); ++i) {
    const Token &a = got[i], &b = in.tokens[i];
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(got.text_of(a), in.tokens.text_of(b)) << i;
    EXPECT_EQ(a.span, b.span) << i;
    EXPECT_EQ(a.group_span, b.group_span) << i;
    EXPECT_EQ(a.partner, b.partner) << i;
    EXPECT_EQ(a.spacing, b.spacing) << i;
    EXPECT_EQ(a.delimiter, b.delimiter) << i;
    // The origin is compared with the index, not with the encoder's token: a decoded token names
    // its own place in the decoded buffer.
    EXPECT_EQ(a.origin, i);
  }
}

// Each list is decoded as one buffer, so a single refused text fails the whole expectation without
// saying which one it was.
TEST(WireDecode, AcceptsEveryTokenTextTheCompilerMakes) {
  // Identifiers as proc_macro::Ident prints them (a lifetime arrives as a
  // `'` and an identifier; `$crate` comes from declarative macros; the
  // compiler reports the raw `_`, `crate`, `self`, `super` and `Self` itself,
  // then hands them over all the same).
  EXPECT_TRUE(decode(leaves(TokenKind::Ident, {"a", "_", "_x1", "r#type", "r#a", "größe", "東京",
                                               "𝔸", "$crate", "Self", "self", "crate", "r#_",
                                               "r#crate", "r#self", "r#super", "r#Self"}))
                  .ok());
  EXPECT_TRUE(
      decode(leaves(TokenKind::Literal, {"0",        "1u8",         "1.5e-3", "0x_ff",   "\"s\"",
                                         "\"\"",     "'c'",         "'\\''",  "b'c'",    "b\"s\"",
                                         "br\"s\"",  "br#\"s\"#",   "c\"s\"", "cr\"s\"", "r\"s\"",
                                         "r#\"s\"#", "\"s\"suffix", "-1",     "-1.5f64", "\"ü\""}))
          .ok());
  Lexed punct = lex("= < > ! ~ + - * / % ^ & | @ . , ; : # $ ? 'a");
  ASSERT_TRUE(punct.ok);
  EXPECT_TRUE(decode(encode_wire_input(ZARNIK_MACRO_DERIVE, {punct.all()})).ok());
  // Streams of nothing at all.
  TokenBuffer none;
  TokenRange empty{&none, 0, 0};
  // Two streams of zero tokens are well-formed: a token count of 0 is not an error in itself.
  EXPECT_TRUE(decode(encode_wire_input(ZARNIK_MACRO_PINNED_DROP, {empty, empty})).ok());
}

TEST(WireText, RefusesWhatNoTokenCanHold) {
  // The raw prefix needs exactly one plain name after it, and `$` is accepted only as the whole of
  // `$crate`. The strings with byte escapes are not well-formed UTF-8, each for a different
  // reason, so looking at ASCII characters alone would not refuse them all.
  for (const char* s :
       {"", "1a", "a b", "a-b", "r#", "r#1", "r#r#a", "r#$crate", "r#a-b", "$", "$a", "a$crate",
        "'a", "a\xff", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe6\x9d", "a\n"}) {
    EXPECT_FALSE(is_wire_ident(Text::from_c_string(s))) << s;
  }
  // A prefix needs its quoted part, a minus sign needs a digit right after it, and a lone quote
  // cannot both open and close. The last two show that correct outer quotes do not excuse bad
  // UTF-8 inside, and that typographic quotes are not quotes.
  for (const char* s : {"", "x", "b", "bx", "c'x'", "r", "rx", "-", "-a", "--1", "'", "\"",
                        "\"\xff\"", "\xe2\x80\x9cx\xe2\x80\x9d"}) {
    EXPECT_FALSE(is_wire_literal(Text::from_c_string(s))) << s;
  }
  // 0x100 + ',' has the low byte of a comma, so a check that narrowed the value to a char first
  // would accept it. Parentheses are refused because delimiters travel as group tokens.
  for (uint32_t c : {0u, uint32_t('a'), uint32_t('('), uint32_t('"'), uint32_t('\\'), uint32_t(' '),
                     0x100u + ',', 0x2013u}) {
    EXPECT_FALSE(is_wire_punct(c)) << c;
  }
}

TEST(WireText, RefusedRawIdentifiersAreTheFiveTheCompilerReports) {
  // These five still pass the decoder, as the test of accepted texts above shows; this predicate
  // only tells them apart from other raw identifiers.
  for (const char* s : {"r#_", "r#crate", "r#self", "r#super", "r#Self"}) {
    EXPECT_TRUE(is_refused_raw_ident(Text::from_c_string(s))) << s;
  }
  // `r#selfish` and `r#Sel` guard against comparing only a prefix, in either direction. Without
  // `r#` the same words are ordinary and must not match.
  for (const char* s :
       {"self", "Self", "_", "r#type", "r#fn", "r#selfish", "r#Sel", "r#__", "r#", "$crate"}) {
    EXPECT_FALSE(is_refused_raw_ident(Text::from_c_string(s))) << s;
  }
}

TEST(WireDecode, RefusesATextTableBeyond32BitOffsets) {
  // Only the lengths are checked here: nothing reads that far.
  WireInput in = derive_input(kItem);
  const uint8_t* text = reinterpret_cast<const uint8_t*>(in.text.data());
  // The real table has 10 bytes, so the decoder has to refuse the length before it touches the
  // text. The second length, 0xfffffffc, shows that the limit lies below the very last 32-bit
  // value.
  for (size_t len : {size_t(0xffffffffu), size_t(0xffffffffu) - 3}) {
    Result<DecodedInput> d = decode_input(in.words.data(), in.words.size(), text, len);
    ASSERT_FALSE(d.ok()) << len;
    EXPECT_EQ(d.error().message, "internal error of zarnik: malformed input (text)");
  }
  // A null table is refused when its length is not zero.
  EXPECT_FALSE(decode_input(in.words.data(), in.words.size(), nullptr, in.text.size()).ok());
}

// A malformed buffer: how it differs from a well-formed one, and the reason
// the error names.
struct Malformed {
  const char* name;
  const char* source;  // the derive input it starts from
  // A plain function pointer, so the lambdas in the table cannot capture. They edit the words and
  // the text; the `tokens` kept beside them go stale, and the malformed test does not read them.
  void (*mutate)(WireInput&);
  // Matched exactly, as the part in parentheses of the error message.
  const char* reason;
};

// Word index of token k's field f (0 kind word, 1 span, 2 a, 3 b) in a
// one-stream buffer.
size_t field(uint32_t k, uint32_t f) { return 5 + 4 * size_t(k) + f; }

// The reason pins which check answers, so a change must not trip another check first. For kItem
// the text table is `structSau8`, with `struct` at offset 0, `S` at 6, `a` at 7 and `u8` at 8;
// punctuation and delimiters take no text.
const Malformed kMalformed[] = {
    {"no words", kItem, [](WireInput& in) { in.words.clear(); }, "version"},
    {"short header", kItem, [](WireInput& in) { in.words.resize(3); }, "version"},
    {"other version", kItem, [](WireInput& in) { in.words[0] = ZARNIK_WIRE_VERSION + 1; },
     "version"},
    {"unknown macro", kItem, [](WireInput& in) { in.words[1] = 3; }, "macro kind"},
    {"no streams", kItem, [](WireInput& in) { in.words[3] = 0; }, "header"},
    {"two streams for the derive", kItem, [](WireInput& in) { in.words[3] = 2; }, "header"},
    {"one stream for the attribute", kItem, [](WireInput& in) { in.words[1] = 0; }, "header"},
    {"stream count past the buffer", "",
     [](WireInput& in) {
       // Two streams is the right number for an attribute, but they need two count words and only
       // one follows the four header words.
       in.words = {ZARNIK_WIRE_VERSION, ZARNIK_MACRO_ATTRIBUTE, 1, 2, 0};
     },
     "header"},
    {"token count past the buffer", kItem, [](WireInput& in) { in.words[4] += 1; }, "length"},
    // 0x40000000 tokens of 4 words wrap a 32-bit word count to 0.
    {"token count that wraps", "",
     [](WireInput& in) {
       // The buffer ends right after the count, so a product wrapped to 0 would match its length
       // exactly.
       in.words = {ZARNIK_WIRE_VERSION, ZARNIK_MACRO_DERIVE, 1, 1, 0x40000000u};
     },
     "length"},
    {"trailing word", kItem, [](WireInput& in) { in.words.push_back(0); }, "length"},
    {"no spans", kItem, [](WireInput& in) { in.words[2] = 0; }, "span count"},
    {"span count of 2^32 - 1", kItem, [](WireInput& in) { in.words[2] = 0xffffffffu; },
     "span count"},
    {"span id past the table", kItem, [](WireInput& in) { in.words[field(5, 1)] = in.words[2]; },
     "span"},
    {"group span past the table", kItem, [](WireInput& in) { in.words[field(2, 2)] = in.words[2]; },
     "group"},
    {"unknown token kind", kItem, [](WireInput& in) { in.words[field(0, 0)] = 5; }, "token kind"},
    {"flags on an identifier", kItem,
     [](WireInput& in) { in.words[field(0, 0)] |= ZARNIK_JOINT_BIT; }, "token kind"},
    {"flags on punctuation", kItem, [](WireInput& in) { in.words[field(4, 0)] |= 1u << 16; },
     "token kind"},
    {"second word of punctuation", kItem, [](WireInput& in) { in.words[field(4, 3)] = 1; },
     "token kind"},
    {"letter as punctuation", kItem, [](WireInput& in) { in.words[field(4, 2)] = 'a'; },
     "punctuation"},
    {"NUL as punctuation", kItem, [](WireInput& in) { in.words[field(4, 2)] = 0; }, "punctuation"},
    {"punctuation past a byte", kItem, [](WireInput& in) { in.words[field(4, 2)] += 0x100; },
     "punctuation"},
    {"unknown delimiter", kItem, [](WireInput& in) { in.words[field(2, 0)] += 4u << 16; }, "group"},
    {"data on a closing token", kItem, [](WireInput& in) { in.words[field(6, 2)] = 1; }, "group"},
    {"close without open", kItem,
     [](WireInput& in) {
       // Overwriting the whole word also clears the delimiter bits, which would be refused as
       // flags on punctuation. The `}` at token 6 is left without a partner.
       in.words[field(2, 0)] = ZARNIK_TOK_PUNCT;
       in.words[field(2, 2)] = ',';
     },
     "unbalanced"},
    {"open without close", kItem,
     [](WireInput& in) {
       in.words[field(6, 0)] = ZARNIK_TOK_PUNCT;
       // The character must be valid punctuation, or that check would give the reason instead.
       in.words[field(6, 2)] = ',';
     },
     "unbalanced"},
    {"group across streams", "(a)",
     [](WireInput& in) {
       // Stream 0 `(a`, stream 1 `)`, each balanced only together.
       in.words[1] = ZARNIK_MACRO_ATTRIBUTE;
       in.words[3] = 2;
       in.words[4] = 2;
       // The token counts stand together ahead of all tokens, so the second one goes in at index
       // 5, giving counts 2 and 1. From here on field() is off by one.
       in.words.insert(in.words.begin() + 5, 1);
     },
     "unbalanced"},
    {"text past the table", kItem, [](WireInput& in) { in.words[field(5, 3)] += 1; }, "text"},
    {"text out of order", kItem, [](WireInput& in) { in.words[field(1, 2)] += 1; }, "text"},
    {"text offset that wraps", kItem,
     [](WireInput& in) {
       in.words[field(5, 2)] = 0xffffffffu;
       // In 32 bits 0xffffffff + 2 is 1, which lies inside the 10-byte table, so an end computed
       // without widening would look valid.
       in.words[field(5, 3)] = 2;
     },
     "text"},
    {"text nobody uses", kItem, [](WireInput& in) { in.text += "x"; }, "text"},
    {"empty identifier", kItem,
     [](WireInput& in) {
       // `S` loses its text; the next token's offset follows.
       in.words[field(1, 3)] = 0;
       // Removing the byte and moving `a` from 7 to 6 and `u8` from 8 to 7 keeps the texts
       // adjacent and the table fully used; otherwise the reason would be the text, not the
       // identifier.
       in.text.erase(6, 1);
       for (uint32_t k : {3u, 5u}) in.words[field(k, 2)] -= 1;
     },
     "identifier"},
    {"identifier with a space", kItem, [](WireInput& in) { in.text[3] = ' '; }, "identifier"},
    {"identifier with a bad byte", kItem, [](WireInput& in) { in.text[0] = '\xff'; }, "identifier"},
    {"empty literal", "x = 1",
     [](WireInput& in) {
       // The literal is the last token, so dropping the final byte is enough and no later offset
       // needs to move.
       in.words[field(2, 3)] = 0;
       in.text.pop_back();
     },
     "literal"},
    {"literal that starts like a name", "x = 1", [](WireInput& in) { in.text.back() = 'y'; },
     "literal"},
    {"identifier sent as a literal", kItem,
     [](WireInput& in) { in.words[field(5, 0)] = ZARNIK_TOK_LITERAL; }, "literal"},
};

class WireDecodeMalformed : public testing::TestWithParam<Malformed> {};

TEST_P(WireDecodeMalformed, AnswersWithTheInternalError) {
  const Malformed& m = GetParam();
  WireInput in = derive_input(m.source);
  // Without this, a source that never decoded would make any change appear to be refused. It has
  // to run before the change, since both use the same buffer.
  ASSERT_TRUE(decode(in).ok()) << "the buffer is well-formed before the change";
  m.mutate(in);
  Result<DecodedInput> d = decode(in);
  ASSERT_FALSE(d.ok());
  EXPECT_EQ(d.error().message,
            std::string("internal error of zarnik: malformed input (") + m.reason + ")");
  // The error starts at the call site whichever field was changed, even when the token's own span
  // is still valid.
  EXPECT_EQ(d.error().start, kCallSite);
}

INSTANTIATE_TEST_SUITE_P(Cases, WireDecodeMalformed, testing::ValuesIn(kMalformed),
                         [](const testing::TestParamInfo<Malformed>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so two cases must not differ in punctuation alone. `span
                           // count of 2^32 - 1` becomes `span_count_of_2_32___1`.
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             name += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace zarnik::test
