// The derive's output, token for token and span for span, against the
// templates. For each case, golden/derive/NAME.rs holds the expected output
// as Rust text, written by hand from the templates (it is never rewritten):
// the output must lex to the same tokens. golden/derive/NAME.spans lists
// every output token that does not carry the call-site span, with the input
// text its span points at; ZARNIK_UPDATE_GOLDEN=1 rewrites it, and its diff
// is what a reviewer reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/expand.h"
#include "support/golden.h"
#include "tokens/builder.h"

namespace zarnik::test {
namespace {

std::string golden_derive_read(const std::string& path) {
  std::string text;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return text;
}

bool is_copy(const Token& t) { return t.origin != kNone; }

// A few tokens around i, for failure messages.
std::string around(const TokenBuffer& b, uint32_t i) {
  uint32_t from = i > 6 ? i - 6 : 0, to = i + 6 < b.size() ? i + 6 : b.size();
  std::string s;
  for (uint32_t k = from; k < to; ++k) {
    const Token& t = b[k];
    if (k == i) s += "»";
    switch (t.kind) {
      case TokenKind::Open:
        s += "([{ "[static_cast<int>(t.delimiter)];
        break;
      case TokenKind::Close:
        s += ")]} "[static_cast<int>(t.delimiter)];
        break;
      default:
        s += view(b.text_of(t));
        if (t.kind == TokenKind::Punct && t.spacing == Spacing::Joint) s += "~";
        break;
    }
    if (k == i) s += "«";
    s += ' ';
  }
  return s;
}

// Compares the tokens; a punct's spacing counts where it and the next token
// are both generated (before a spliced piece it depends on the user's text).
std::string compare_tokens(const TokenBuffer& actual, const TokenBuffer& expected) {
  uint32_t n = std::min(actual.size(), expected.size());
  for (uint32_t i = 0; i < n; ++i) {
    const Token& a = actual[i];
    const Token& x = expected[i];
    bool same = a.kind == x.kind;
    if (same && (a.kind == TokenKind::Open || a.kind == TokenKind::Close)) {
      same = a.delimiter == x.delimiter;
    } else if (same) {
      same = actual.text_of(a) == expected.text_of(x);
    }
    if (same && a.kind == TokenKind::Punct && !is_copy(a) && i + 1 < actual.size() &&
        actual[i + 1].kind == TokenKind::Punct && !is_copy(actual[i + 1])) {
      same = a.spacing == x.spacing;
    }
    if (!same) {
      return "token " + std::to_string(i) + " differs\n  actual:   " + around(actual, i) +
             "\n  expected: " + around(expected, i);
    }
  }
  if (actual.size() != expected.size()) {
    return "lengths differ: " + std::to_string(actual.size()) + " tokens, expected " +
           std::to_string(expected.size()) +
           "\n  actual ends: " + around(actual, n > 0 ? n - 1 : 0) +
           "\n  expected ends: " + around(expected, n > 0 ? n - 1 : 0);
  }
  return "";
}

std::string describe_span(const Expanded& e, SpanId id) {
  if (id == kCallSite) return "call site";
  if (id == kMixedSite) return "mixed site";
  if (const DerivedSpan* d = e.spans.find_derived(id)) {
    const char* op = d->op == SpanOp::Join        ? ".."
                     : d->op == SpanOp::LocatedAt ? " located at "
                                                  : " resolved at ";
    return describe_span(e, d->a) + op + describe_span(e, d->b);
  }
  ByteRange r = span_bytes(e.lexed, e.spans, id);
  std::pair<uint32_t, uint32_t> lc = line_column(e.lexed.source, r.begin);
  return "`" + std::string(span_text(e.lexed, e.spans, id)) + "` " + std::to_string(lc.first) +
         ":" + std::to_string(lc.second);
}

// One line per token that does not carry the call-site span.
std::string span_listing(const Expanded& e) {
  std::string s = "# input\n" + e.lexed.source + "\n# tokens not at the call site\n";
  for (uint32_t i = 0; i < e.out.size(); ++i) {
    const Token& t = e.out[i];
    if (t.kind == TokenKind::Close) continue;
    SpanId id = t.kind == TokenKind::Open ? t.group_span : t.span;
    if (id == kCallSite) continue;
    std::string text = t.kind == TokenKind::Open
                           ? std::string(1, "([{ "[static_cast<int>(t.delimiter)]) + "..."
                           : str(e.out.text_of(t));
    s += std::to_string(i) + " " + text + " <- " + describe_span(e, id) + "\n";
  }
  return s;
}

struct GoldenCase {
  const char* name;
  const char* input;  // the item as the derive receives it
};

class DeriveGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(DeriveGolden, MatchesTheTemplates) {
  const GoldenCase& c = GetParam();
  Expanded e = expand_derive(c.input);
  ASSERT_EQ(e.error(), "");
  std::string expected_text =
      golden_derive_read(std::string(ZARNIK_GOLDEN_DIR) + "/derive/" + c.name + ".rs");
  ASSERT_FALSE(expected_text.empty()) << "missing golden/derive/" << c.name << ".rs";
  Lexed expected = lex(expected_text);
  ASSERT_TRUE(expected.ok) << expected.error;
  EXPECT_EQ(compare_tokens(e.out, expected.tokens), "") << c.name;
  GoldenCheck spans = check_golden(std::string("derive/") + c.name + ".spans", span_listing(e));
  EXPECT_TRUE(spans.ok) << spans.message;
}

INSTANTIATE_TEST_SUITE_P(
    Templates, DeriveGolden,
    testing::Values(
        // The complete output of a private struct without arguments.
        GoldenCase{"complete_struct", "#[pin(__private())] struct Foo<T> { #[pin] a: T, b: u8 }"},
        // `pub` narrowed to `pub(crate)` for the projections; the auxiliary
        // struct keeps `pub`.
        GoldenCase{"pub_struct", "#[pin(__private())] pub struct Foo<T> { #[pin] a: T, b: u8 }"},
        // Only the named projection of an enum exists.
        GoldenCase{
            "enum_project",
            "#[pin(__private(project = EnumProj))] enum E<T> { A(#[pin] T), B { x: u8 }, C }"},
        // Tuple fields, the where clause after them, and `project_replace`.
        GoldenCase{"tuple_replace",
                   "#[pin(__private(project_replace))] struct Bar<T>(#[pin] T, u8);"},
        // Bounds, defaults, const parameters and a where clause in every form;
        // `UnsafeUnpin` and `PinnedDrop` tokens at their arguments.
        GoldenCase{"generics_unsafe_drop",
                   "#[pin(__private(UnsafeUnpin, PinnedDrop))]\n"
                   "pub(crate) struct Gen<'a, T: Clone + 'a, U: Default = u8, const N: usize = 3> "
                   "where T: Copy { #[pin] a: &'a T, b: [u8; N], pub c: U }"},
        // `!Unpin`, named shared and owned projections of an enum with a
        // lifetime and a where clause; several pinned fields in one variant.
        GoldenCase{"enum_negative",
                   "#[pin(__private(!Unpin, project_ref = ERef, project_replace = EOwn))]\n"
                   "pub enum E<'a, T> where T: 'a { A { #[pin] x: T, y: &'a u8 }, "
                   "B(#[pin] T, #[pin] u16), C }"},
        // `Self` in a field, a raw identifier as the name, a user `'pin`.
        GoldenCase{"self_raw_lifetime",
                   "#[pin(__private(project = Proj))]\n"
                   "struct r#Node<'pin> { #[pin] next: Option<Box<Self>>, v: &'pin u8 }"}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarnik::test
