// The test lexer against what the compiler hands a procedural macro for the
// same text (the expectations were taken from `proc_macro` output).
#include "support/lexer.h"

#include <gtest/gtest.h>

#include <string>

namespace zarnik::test {
namespace {

// One word per token: identifiers as written, `L:text` for literals, `P+`
// for alone and `J+` for joint punctuation, delimiters as themselves.
std::string describe(const Lexed& lexed) {
  std::string s;
  const TokenBuffer& b = lexed.tokens;
  for (uint32_t i = 0; i < b.size(); ++i) {
    if (!s.empty()) s += ' ';
    // Joint means that another punctuation character follows with nothing between, so `+=` reads
    // `J+ P=` and `+ =` reads `P+ P=`.
    const Token& t = b[i];
    switch (t.kind) {
      case TokenKind::Ident:
        s += view(b.text_of(i));
        break;
      case TokenKind::Literal:
        s += "L:";
        s += view(b.text_of(i));
        break;
      case TokenKind::Punct:
        s += t.spacing == Spacing::Joint ? 'J' : 'P';
        s += view(b.text_of(i));
        break;
      case TokenKind::Open:
        // The characters follow the order of the Delimiter values, parenthesis, brace, bracket,
        // and the closing string below must keep the same order.
        s += "({["[static_cast<int>(t.delimiter) % 3];
        break;
      case TokenKind::Close:
        s += ")}]"[static_cast<int>(t.delimiter) % 3];
        break;
    }
  }
  return s;
}

struct TokenCase {
  const char* source;
  const char* tokens;
};

// Uses EXPECT rather than ASSERT, so one failing source does not hide the cases after it. The
// source is printed because all cases of a table share this line.
void expect_tokens(const TokenCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    Lexed lexed = lex(cases[i].source);
    EXPECT_TRUE(lexed.ok) << cases[i].source << ": " << lexed.error;
    EXPECT_EQ(describe(lexed), cases[i].tokens) << "source: " << cases[i].source;
  }
}

// Keywords are plain identifiers at this level, and a raw identifier keeps its `r#`.
TEST(Lexer, IdentifiersAndKeywords) {
  static const TokenCase cases[] = {
      {"fn main", "fn main"},
      {"_ _x x1 ñandú 变量", "_ _x x1 ñandú 变量"},
      {"r#type r#x", "r#type r#x"},
      {"self Self crate super", "self Self crate super"},
      {"br bx cr c b r", "br bx cr c b r"},  // prefixes without a quote are identifiers
  };
  expect_tokens(cases, std::size(cases));
}

// In `&&x & &'a` the first `&` touches the second and is joint. The second is followed by `x`, the
// third by a blank and the fourth by a lifetime, so all three are alone. The quote of a lifetime
// is itself joint, with its name as a separate identifier.
TEST(Lexer, PunctuationSpacing) {
  static const TokenCase cases[] = {
      {"a::b", "a J: P: b"},
      {"+= ->= - >", "J+ P= J- J> P= P- P>"},
      {"&&x & &'a", "J& P& x P& P& J' a"},  // a lifetime's quote does not join
      {".. ..= ...", "J. P. J. J. P= J. J. P."},
      {"#[a] #![b]", "P# [ a ] J# P! [ b ]"},
      {"(a,)", "( a P, )"},
      {"a+// comment\n=b", "a P+ P= b"},  // a comment between is whitespace
      {"a+/* c */=", "a P+ P="},
      {"$x ? @ ~ ^ | % ;", "P$ x P? P@ P~ P^ P| P% P;"},
      {"x: ::y", "x P: J: P: y"},
  };
  expect_tokens(cases, std::size(cases));
}

// A quote starts a character literal when another quote closes it after one character or escape,
// and a lifetime otherwise: `'a'` is one literal, while `'ab` is a quote and a name.
TEST(Lexer, LifetimesAndCharLiterals) {
  static const TokenCase cases[] = {
      {"'a", "J' a"},
      {"'static '_ 'r#a", "J' static J' _ J' r#a"},
      {"'a: loop {}", "J' a P: loop { }"},
      {"'a' 'ab", "L:'a' J' ab"},
      {"'\\n' '\\'' '\"' '\\u{1F600}' '😀'", "L:'\\n' L:'\\'' L:'\"' L:'\\u{1F600}' L:'😀'"},
      {"b'a' b'\\'' b'\\x7f'", "L:b'a' L:b'\\'' L:b'\\x7f'"},
      {"&'a' <'a>", "P& L:'a' P< J' a P>"},
      {"' '", "L:' '"},
  };
  expect_tokens(cases, std::size(cases));
}

// Prefix, hashes and suffix all stay in the literal's text. A raw string ends only at a quote
// followed by as many hashes as opened it, so `r##"a"#b"##` runs past the inner `"#`, and a
// backslash before a quote in `r"a\"` escapes nothing.
TEST(Lexer, StringLiterals) {
  static const TokenCase cases[] = {
      {R"("a\"b\\" "")", R"(L:"a\"b\\" L:"")"},
      {R"(r"a\" r#"x"y"# r##"a"#b"##)", R"(L:r"a\" L:r#"x"y"# L:r##"a"#b"##)"},
      {R"(b"\xff" br"x" br#"y"#)", R"(L:b"\xff" L:br"x" L:br#"y"#)"},
      {R"(c"x" cr"y" cr#"z"#)", R"(L:c"x" L:cr"y" L:cr#"z"#)"},
      {R"("a"suffix 'c'_x)", R"(L:"a"suffix L:'c'_x)"},
      {"\"line\r\nnext\"", "L:\"line\nnext\""},  // as the compiler normalizes CRLF
      {"\"multi\nline\"", "L:\"multi\nline\""},
  };
  expect_tokens(cases, std::size(cases));
}

// A dot joins the number only when neither a second dot nor an identifier follows. So `1.` is one
// literal, `1..2` is a range between two integers, and `1.e3` is `1`, a dot and the name `e3`. In
// `0.0.0` the first dot is taken and the second stands alone.
TEST(Lexer, NumericLiterals) {
  static const TokenCase cases[] = {
      {"0 1_000u32 0xFFu8 0x1e10 0o17 0b1_0i8",
       "L:0 L:1_000u32 L:0xFFu8 L:0x1e10 L:0o17 L:0b1_0i8"},
      {"1.0 1. 1.5e-3 1.0e-3f32 1e10 1E5 1e+5 1e_3 1f32",
       "L:1.0 L:1. L:1.5e-3 L:1.0e-3f32 L:1e10 L:1E5 L:1e+5 L:1e_3 L:1f32"},
      {"1..2 1..=2", "L:1 J. P. L:2 L:1 J. J. P= L:2"},
      {"1.e3 2.foo() 1.0.foo", "L:1 P. e3 L:2 P. foo ( ) L:1.0 P. foo"},
      {"x.0.1 t.0", "x P. L:0.1 t P. L:0"},  // tuple indices are the parser's job
      {"0.0.0", "L:0.0 P. L:0"},
      {"1 .2", "L:1 P. L:2"},
  };
  expect_tokens(cases, std::size(cases));
}

TEST(Lexer, CommentsAndDocComments) {
  static const TokenCase cases[] = {
      {"a // c\nb /* x /* nested */ y */ c", "a b c"},
      {"/// hello", R"(P# [ doc P= L:" hello" ])"},
      {"//! inner", R"(P# P! [ doc P= L:" inner" ])"},
      {"/** block */", R"(P# [ doc P= L:" block " ])"},
      {"/*! inner */", R"(P# P! [ doc P= L:" inner " ])"},
      {"//// plain\n/*** plain */ /**/ /***/ x", "x"},
      {"///\n//!", R"(P# [ doc P= L:"" ] P# P! [ doc P= L:"" ])"},
      {"/*!*/ //!!x", R"(P# P! [ doc P= L:"" ] P# P! [ doc P= L:"!x" ])"},
      {R"(/// "q" \ 'c')", R"(P# [ doc P= L:" \"q\" \\ \'c\'" ])"},
      {"/** a\n\tb */", R"(P# [ doc P= L:" a\n\tb " ])"},
      {"///crlf\r\nx", R"(P# [ doc P= L:"crlf" ] x)"},
      {"/// é 😀", R"(P# [ doc P= L:" é 😀" ])"},
      // Combining marks and invisible characters are escaped, as the compiler does.
      {"/// a\xCC\x81\xC2\xA0"
       "b\x01\t\\0",
       R"(P# [ doc P= L:" a\u{301}\u{a0}b\u{1}\t\\0" ])"},
  };
  expect_tokens(cases, std::size(cases));
}

// A byte order mark and a shebang line at the start vanish. After `#!` the next token decides,
// even across a newline: a `[` makes it an attribute. The adjacent string pieces are needed
// because a C++ hex escape takes every hex digit that follows, so `\x0c` would swallow the `c`.
TEST(Lexer, FileStartAndWhitespace) {
  static const TokenCase cases[] = {
      {"#!/usr/bin/env run\nfn", "fn"},
      {"\xEF\xBB\xBF"
       "fn",
       "fn"},
      {"#![allow(x)]", "J# P! [ allow ( x ) ]"},  // an inner attribute, not a shebang
      {"#!\n[a]", "J# P! [ a ]"},
      {"a\r\n\tb\x0c"
       "c\xC2\x85"
       "d",
       "a b c d"},
  };
  expect_tokens(cases, std::size(cases));
}

// The tokens are `f` 0, `(` 1, `a` 2, `,` 3, `[` 4, `b` 5, `]` 6, `,` 7, `{` 8, `c` 9, `}` 10 and
// `)` 11. Partners point at each other, and tree_end gives the index after the closing token.
TEST(Lexer, GroupsAreMatched) {
  Lexed lexed = lex("f(a, [b], {c})");
  ASSERT_TRUE(lexed.ok) << lexed.error;
  const TokenBuffer& b = lexed.tokens;
  ASSERT_EQ(b.size(), 12u);
  EXPECT_EQ(b[1].partner, 11u);
  EXPECT_EQ(b[11].partner, 1u);
  EXPECT_EQ(b[4].delimiter, Delimiter::Bracket);
  EXPECT_EQ(b[4].partner, 6u);
  EXPECT_EQ(b[8].delimiter, Delimiter::Brace);
  EXPECT_EQ(b.tree_end(1), 12u);
  EXPECT_TRUE(b.balanced());
  for (uint32_t i = 0; i < b.size(); ++i) EXPECT_EQ(b[i].origin, i);
}

// The quote and the name of a lifetime both cover `'a`, and the tokens made from a doc comment, 17
// to 22, cover the whole comment.
TEST(Lexer, SpansAreByteRanges) {
  Lexed lexed = lex("fn f<'a>(x: &'a u8) { \"s\" }\n/// doc\nx");
  ASSERT_TRUE(lexed.ok) << lexed.error;
  SpanTable spans(static_cast<uint32_t>(lexed.spans.size()));
  struct {
    uint32_t token;
    const char* text;
  } cases[] = {
      {0, "fn"},       {1, "f"},        {3, "'a"},       {4, "'a"},       {6, "("},
      {10, "'a"},      {11, "'a"},      {14, "{"},       {15, "\"s\""},   {16, "}"},
      {17, "/// doc"}, {19, "/// doc"}, {21, "/// doc"}, {22, "/// doc"}, {23, "x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(span_text(lexed, spans, lexed.tokens[c.token].span), c.text) << "token " << c.token;
  }
  // An opening token has two spans: its own covers just the delimiter, the group span reaches
  // through the closing one.
  const Token& paren = lexed.tokens[6];
  EXPECT_EQ(span_text(lexed, spans, paren.group_span), "(x: &'a u8)");
  EXPECT_EQ(span_text(lexed, spans, lexed.tokens[paren.partner].span), ")");
  EXPECT_EQ(span_text(lexed, spans, kCallSite), "");
  EXPECT_EQ(span_text(lexed, spans, kMixedSite), "");
  // Every leaf has a span of its own, even where two share their bytes.
  EXPECT_NE(lexed.tokens[3].span, lexed.tokens[4].span);
  // After the call site and the mixed site, one per token and one more per group.
  EXPECT_EQ(lexed.spans.size(), 2u + lexed.tokens.size() + 3u);
}

// located_at takes its place from the second span and resolved_at from the first. A join of the
// two reads as the first alone, not as the text from `a` to `b`.
TEST(Lexer, DerivedSpansResolve) {
  Lexed lexed = lex("a b");
  SpanTable spans(static_cast<uint32_t>(lexed.spans.size()));
  SpanId a = lexed.tokens[0].span, b = lexed.tokens[1].span;
  EXPECT_EQ(span_text(lexed, spans, spans.located_at(a, b)), "b");
  EXPECT_EQ(span_text(lexed, spans, spans.resolved_at(a, b)), "a");
  EXPECT_EQ(span_text(lexed, spans, spans.join(a, b)), "a");
  // The inner span is itself derived and lies at `b`, so finding the text means following more
  // than one step.
  SpanId nested = spans.located_at(a, spans.resolved_at(b, a));
  EXPECT_EQ(span_text(lexed, spans, nested), "b");
  ByteRange r = span_bytes(lexed, spans, b);
  EXPECT_EQ(r.begin, 2u);
  EXPECT_EQ(r.end, 3u);
}

TEST(Lexer, LineColumnCountsCharacters) {
  std::string_view s = "ab\nçd\r\nx";
  EXPECT_EQ(line_column(s, 0), std::make_pair(1u, 1u));
  EXPECT_EQ(line_column(s, 3), std::make_pair(2u, 1u));
  EXPECT_EQ(line_column(s, 5), std::make_pair(2u, 2u));  // after the two bytes of ç
  EXPECT_EQ(line_column(s, 8), std::make_pair(3u, 1u));
}

TEST(Lexer, ErrorsSayWhatAndWhere) {
  struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"a \"open", "1:3: unterminated double quote string"},
      {"x\n  r#\"open\"", "2:3: unterminated raw string"},
      {"/* a /* b */", "1:1: unterminated block comment"},
      {"x /** doc", "1:3: unterminated block comment"},
      {"f(a]", "1:4: mismatched closing delimiter `]` for `(` at 1:2"},
      {"a }", "1:3: unexpected closing delimiter `}`"},
      {"{ (", "1:3: unclosed delimiter `(`"},
      {"' x", "1:1: unterminated character literal"},
      {"a \\ b", "1:3: unknown start of token"},
  };
  for (const auto& c : cases) {
    Lexed lexed = lex(c.source);
    EXPECT_FALSE(lexed.ok) << c.source;
    EXPECT_EQ(lexed.error, c.error) << c.source;
  }
}

}  // namespace
}  // namespace zarnik::test
