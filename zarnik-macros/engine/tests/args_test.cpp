// The arguments of `#[zarnik]`: finding the private attribute, the grammar,
// and every diagnostic with the text it underlines.
#include "zarnik/args.h"

#include <gtest/gtest.h>

#include "derive_support.h"
#include "support/lexer.h"

namespace zarnik::test {
namespace {

constexpr std::string_view kPrefix = "#[pin(__private(";
constexpr std::string_view kSuffix = "))] struct S { #[pin] a: u8 }";

struct ArgsCase {
  const char* args;
  const char* expected;  // "ok" or the diagnostic, the arguments with «underlined» text
};

class ArgsDiagnostic : public testing::TestWithParam<ArgsCase> {};

TEST_P(ArgsDiagnostic, ReportsAtTheArgument) {
  std::string source = std::string(kPrefix) + GetParam().args + std::string(kSuffix);
  EXPECT_EQ(underlined_error(expand_derive(source), kPrefix, kSuffix), GetParam().expected)
      << source;
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, ArgsDiagnostic,
    testing::Values(
        ArgsCase{"", "ok"}, ArgsCase{"PinnedDrop,", "ok"},
        ArgsCase{"project = A, project_ref = B, project_replace = C, UnsafeUnpin,", "ok"},
        ArgsCase{", PinnedDrop", "expected identifier: «,» PinnedDrop"},
        ArgsCase{"PinnedDrop UnsafeUnpin", "expected `,`: PinnedDrop «UnsafeUnpin»"},
        ArgsCase{"PinnedDrop,,", "expected identifier: PinnedDrop,«,»"},
        ArgsCase{"self", "expected identifier: «self»"}, ArgsCase{"_", "expected identifier: «_»"},
        ArgsCase{"(PinnedDrop)", "expected identifier: «(PinnedDrop)»"},
        ArgsCase{"Replace",
                 "`Replace` argument was removed, use `project_replace` argument instead: "
                 "«Replace»"},
        ArgsCase{"Debug", "unexpected argument: Debug: «Debug»"},
        ArgsCase{"!", "expected `!Unpin`, found `!`: «!»"},
        ArgsCase{"!Send", "expected `Unpin`: !«Send»"},
        ArgsCase{"!, PinnedDrop", "expected `Unpin`: !«,» PinnedDrop"}));

INSTANTIATE_TEST_SUITE_P(
    Values, ArgsDiagnostic,
    testing::Values(
        ArgsCase{"project", "expected `project = <identifier>`, found `project`: «project»"},
        ArgsCase{"project_ref =",
                 "expected `project_ref = <identifier>`, found `project_ref =`: «project_ref =»"},
        ArgsCase{"project_replace =",
                 "expected `project_replace = <identifier>`, found `project_replace =`: "
                 "«project_replace =»"},
        ArgsCase{"project: A", "expected `=`: project«:» A"},
        ArgsCase{"project = 1", "expected identifier: project = «1»"},
        ArgsCase{"project = self", "expected identifier: project = «self»"},
        ArgsCase{"project = A, project",
                 "expected `project = <identifier>`, found `project`: project = A, «project»"},
        // A repeated argument whose own value is malformed reports the value.
        ArgsCase{"project = A, project =",
                 "expected `project = <identifier>`, found `project =`: project = A, «project =»"},
        // The name must be the item's own: `S` is the struct of the fixture.
        ArgsCase{"project = S", "name `S` is the same as the original type name: project = «S»"},
        ArgsCase{"project_ref = S",
                 "name `S` is the same as the original type name: project_ref = «S»"},
        ArgsCase{"project_replace = S",
                 "name `S` is the same as the original type name: project_replace = «S»"},
        ArgsCase{"project_replace = r#S",
                 "name `r#S` is the same as the original type name: project_replace = «r#S»"}));

// A raw name is the name (a raw keyword is an identifier, not the keyword).
INSTANTIATE_TEST_SUITE_P(
    RawNames, ArgsDiagnostic,
    testing::Values(
        ArgsCase{"r#project = A, r#project_ref = B, r#project_replace = C, r#UnsafeUnpin", "ok"},
        ArgsCase{"r#PinnedDrop, PinnedDrop",
                 "duplicate `PinnedDrop` argument: r#PinnedDrop, «PinnedDrop»"},
        ArgsCase{"!r#Unpin, r#UnsafeUnpin",
                 "arguments `UnsafeUnpin` and `!Unpin` are mutually exclusive: !r#Unpin, "
                 "«r#UnsafeUnpin»"},
        ArgsCase{"project = A, project_ref = r#A",
                 "name `r#A` is already specified by `project` argument: project = A, "
                 "project_ref = «r#A»"},
        ArgsCase{"r#Replace",
                 "`Replace` argument was removed, use `project_replace` argument instead: "
                 "«r#Replace»"},
        ArgsCase{"r#fn", "unexpected argument: r#fn: «r#fn»"},
        ArgsCase{"project = r#S",
                 "name `r#S` is the same as the original type name: project = «r#S»"}));

// `crate = PATH`: the runtime crate as another crate re-exports it.
INSTANTIATE_TEST_SUITE_P(
    RuntimePath, ArgsDiagnostic,
    testing::Values(
        ArgsCase{"crate = ::facade::zarnik", "ok"},
        ArgsCase{"crate = facade::zarnik, PinnedDrop", "ok"},
        ArgsCase{"UnsafeUnpin, crate = self::r#zarnik", "ok"},
        ArgsCase{"crate = super::super::zarnik", "ok"},
        ArgsCase{"crate = \"facade::zarnik\"", "ok"},
        ArgsCase{"crate = \"::facade::zarnik\",", "ok"},
        ArgsCase{"crate", "expected `crate = <path>`, found `crate`: «crate»"},
        ArgsCase{"crate =", "expected `crate = <path>`, found `crate =`: «crate =»"},
        ArgsCase{"crate = , PinnedDrop",
                 "expected `crate = <path>`, found `crate =`: «crate =» , PinnedDrop"},
        ArgsCase{"crate = facade::",
                 "expected a path, such as `crate = ::facade::zarnik`, found `facade::`: "
                 "crate = «facade::»"},
        ArgsCase{"crate = facade::Zarnik<u8>",
                 "expected a path, such as `crate = ::facade::zarnik`, found "
                 "`facade::Zarnik < u8 >`: crate = «facade::Zarnik<u8>»"},
        ArgsCase{"crate = ::crate::zarnik",
                 "expected a path, such as `crate = ::facade::zarnik`, found `::crate::zarnik`: "
                 "crate = «::crate::zarnik»"},
        ArgsCase{"crate = a::self",
                 "expected a path, such as `crate = ::facade::zarnik`, found "
                 "`a::self`: crate = «a::self»"},
        ArgsCase{"crate = 1",
                 "expected a path, such as `crate = ::facade::zarnik`, found `1`: crate = «1»"},
        // (The message is shown as the string literal of `compile_error!`.)
        ArgsCase{"crate = \"facade zarnik\"",
                 "expected a path, such as `crate = ::facade::zarnik`, found `\\\"facade "
                 "zarnik\\\"`: crate = «\"facade zarnik\"»"},
        ArgsCase{"crate = \"facade::\"",
                 "expected a path, such as `crate = ::facade::zarnik`, found `\\\"facade::\\\"`: "
                 "crate = «\"facade::\"»"},
        ArgsCase{"crate = a, crate = b", "duplicate `crate` argument: crate = a, «crate» = b"}));

INSTANTIATE_TEST_SUITE_P(
    Duplicates, ArgsDiagnostic,
    testing::Values(
        ArgsCase{"PinnedDrop, PinnedDrop",
                 "duplicate `PinnedDrop` argument: PinnedDrop, «PinnedDrop»"},
        ArgsCase{"UnsafeUnpin, UnsafeUnpin",
                 "duplicate `UnsafeUnpin` argument: UnsafeUnpin, «UnsafeUnpin»"},
        ArgsCase{"!Unpin, !Unpin", "duplicate `!Unpin` argument: !Unpin, «!Unpin»"},
        ArgsCase{"project = A, project = B",
                 "duplicate `project` argument: project = A, «project = B»"},
        ArgsCase{"project_ref = A, project_ref = B",
                 "duplicate `project_ref` argument: project_ref = A, «project_ref = B»"},
        ArgsCase{"project_replace, project_replace = X",
                 "duplicate `project_replace` argument: project_replace, «project_replace = X»"},
        ArgsCase{"project_replace = X, project_replace",
                 "duplicate `project_replace` argument: project_replace = X, «project_replace»"},
        ArgsCase{"project_replace, project_replace",
                 "duplicate `project_replace` argument: project_replace, «project_replace»"}));

INSTANTIATE_TEST_SUITE_P(
    Conflicts, ArgsDiagnostic,
    testing::Values(
        ArgsCase{"project = A, project_ref = A",
                 "name `A` is already specified by `project` argument: project = A, "
                 "project_ref = «A»"},
        ArgsCase{"project = A, project_replace = A",
                 "name `A` is already specified by `project` argument: project = A, "
                 "project_replace = «A»"},
        ArgsCase{"project_ref = A, project_replace = A",
                 "name `A` is already specified by `project_ref` argument: project_ref = A, "
                 "project_replace = «A»"},
        // Names clash before the item's own name is looked at.
        ArgsCase{"project = S, project_ref = S",
                 "name `S` is already specified by `project` argument: project = S, "
                 "project_ref = «S»"},
        ArgsCase{"project_replace, PinnedDrop",
                 "arguments `PinnedDrop` and `project_replace` are mutually exclusive: "
                 "project_replace, «PinnedDrop»"},
        ArgsCase{"PinnedDrop, project_replace = X",
                 "arguments `PinnedDrop` and `project_replace` are mutually exclusive: "
                 "«PinnedDrop», project_replace = X"},
        ArgsCase{"!Unpin, UnsafeUnpin",
                 "arguments `UnsafeUnpin` and `!Unpin` are mutually exclusive: !Unpin, "
                 "«UnsafeUnpin»"},
        // The name clash is checked before the exclusions, the exclusions in order.
        ArgsCase{"UnsafeUnpin, !Unpin, PinnedDrop, project_replace = A, project = A",
                 "name `A` is already specified by `project` argument: UnsafeUnpin, !Unpin, "
                 "PinnedDrop, project_replace = «A», project = A"},
        ArgsCase{"UnsafeUnpin, !Unpin, PinnedDrop, project_replace",
                 "arguments `PinnedDrop` and `project_replace` are mutually exclusive: "
                 "UnsafeUnpin, !Unpin, «PinnedDrop», project_replace"}));

struct LookupCase {
  const char* source;             // a whole item as the derive receives it
  const char* expected;           // "ok" or the diagnostic with «underlined» text
  bool invisible_groups = false;  // `⟦` and `⟧` in `source` delimit one
};

class ArgsLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(ArgsLookup, FindsThePrivateAttribute) {
  LexOptions options;
  options.invisible_group_markers = GetParam().invisible_groups;
  EXPECT_EQ(underlined_error(expand_derive(GetParam().source, options)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArgsLookup,
    testing::Values(
        LookupCase{"#[doc = \"x\"] #[pin(__private())] #[derive(Clone)] struct S { a: u8 }", "ok"},
        LookupCase{"struct S { #[pin] a: u8 }",
                   "#[zarnik] attribute has been removed: «call site»"},
        LookupCase{"#[zarnik] #[pin(__private())] struct S { a: u8 }",
                   "duplicate #[zarnik] attribute: «#[zarnik]» #[pin(__private())] struct S { a: "
                   "u8 }"},
        // `zarnik::zarnik` and `::pin` are other attributes.
        LookupCase{"#[zarnik::zarnik] #[::pin] #[pin(__private())] struct S { a: u8 }", "ok"},
        LookupCase{"#[pin(__private(UnsafeUnpin))] #[pin(x)] struct S { a: u8 }",
                   "duplicate #[pin] attribute: #[pin(__private(UnsafeUnpin))] «#[pin(x)]» struct "
                   "S { a: u8 }"},
        LookupCase{"#[pin(x)] #[pin(__private(UnsafeUnpin))] struct S { a: u8 }",
                   "duplicate #[pin] attribute: «#[pin(x)]» #[pin(__private(UnsafeUnpin))] struct "
                   "S { a: u8 }"},
        // The second attribute is read before the duplicate is reported.
        LookupCase{"#[pin(__private())] #[pin(x y)] struct S { a: u8 }",
                   "unexpected token: #[pin(__private())] #[pin(x «y»)] struct S { a: u8 }"},
        LookupCase{"#[pin] struct S { a: u8 }",
                   "expected parentheses: #[pin«]» struct S { a: u8 }"},
        LookupCase{"#[pin = 1] struct S { a: u8 }",
                   "expected parentheses: #[pin «=» 1] struct S { a: u8 }"},
        LookupCase{"#[pin(__private(PinnedDrop) x)] struct S { a: u8 }",
                   "unexpected token: #[pin(__private(PinnedDrop) «x»)] struct S { a: u8 }"},
        LookupCase{"#[pin(__private[x])] struct S { a: u8 }",
                   "unexpected token: #[pin(__private«[x]»)] struct S { a: u8 }"},
        LookupCase{"#[pin(1)] struct S { a: u8 }",
                   "unexpected token: #[pin(«1»)] struct S { a: u8 }"},
        // A `#[pin(...)]` without private arguments: the hidden derive was
        // applied by hand.
        LookupCase{"#[pin(x)] struct S { a: u8 }",
                   "#[pin] attribute may only be used on fields of structs or variants: "
                   "«#[pin(x)]» struct S { a: u8 }"},
        LookupCase{"#[pin(__private)] struct S { a: u8 }",
                   "#[pin] attribute may only be used on fields of structs or variants: "
                   "«#[pin(__private)]» struct S { a: u8 }"},
        LookupCase{"#[pin()] struct S { a: u8 }",
                   "#[pin] attribute may only be used on fields of structs or variants: "
                   "«#[pin()]» struct S { a: u8 }"},
        // The path in `unsafe(...)`, or in a macro's `$m:meta` (whose group
        // hides the parentheses after it).
        LookupCase{"#[unsafe(pin(__private(UnsafeUnpin)))] struct S { a: u8 }", "ok"},
        LookupCase{"#[unsafe(pin)] struct S { a: u8 }",
                   "expected parentheses: #[unsafe(pin«)»] struct S { a: u8 }"},
        LookupCase{"#[unsafe(pin = 1)] struct S { a: u8 }",
                   "expected parentheses: #[unsafe(pin «=» 1)] struct S { a: u8 }"},
        LookupCase{"#[⟦pin(__private())⟧] struct S { a: u8 }",
                   "expected parentheses: #[⟦pin(__private())⟧«]» struct S { a: u8 }", true},
        LookupCase{"#[⟦unsafe(pin(__private()))⟧] struct S { a: u8 }",
                   "expected parentheses: #[⟦unsafe(pin(__private()))⟧«]» struct S { a: u8 }",
                   true}));

// The values parsed, with the spans they keep.
struct ParsedArgs {
  Lexed lexed;
  SpanTable spans;
  Result<Args> args = Error{};
};

ParsedArgs parse(std::string_view source) {
  ParsedArgs p{lex(source), SpanTable(), Error{}};
  p.spans = SpanTable(static_cast<uint32_t>(p.lexed.spans.size()));
  p.args = parse_args_tokens(p.lexed.tokens, 0, p.lexed.tokens.size(), p.spans);
  return p;
}

std::string text_of_span(const ParsedArgs& p, SpanId id) {
  if (const DerivedSpan* d = p.spans.find_derived(id)) {
    return text_of_span(p, d->a) + ".." + text_of_span(p, d->b);
  }
  return std::string(span_text(p.lexed, p.spans, id));
}

TEST(Args, EmptyMeansDefaults) {
  ParsedArgs p = parse("");
  ASSERT_TRUE(p.args.ok());
  EXPECT_FALSE(p.args->pinned_drop.present);
  EXPECT_EQ(p.args->unpin_impl.kind, UnpinImpl::Default);
  EXPECT_EQ(p.args->project, kNone);
  EXPECT_EQ(p.args->project_ref, kNone);
  EXPECT_EQ(p.args->project_replace.kind, ProjReplace::None);
  EXPECT_FALSE(p.args->project_replace.span().present);
  EXPECT_EQ(p.args->project_replace.ident(), kNone);
}

TEST(Args, KeepTheSpansOfTheirTokens) {
  ParsedArgs p = parse("project_ref = R, !Unpin, project = P, project_replace = O, PinnedDrop");
  ASSERT_FALSE(p.args.ok());  // PinnedDrop excludes project_replace
  p = parse("project_ref = R, !Unpin, project = P, project_replace = O");
  ASSERT_TRUE(p.args.ok()) << p.args.error().message;
  const Args& a = *p.args;
  EXPECT_EQ(p.lexed.tokens.text_of(a.project), "P");
  EXPECT_EQ(p.lexed.tokens.text_of(a.project_ref), "R");
  EXPECT_EQ(a.project_replace.kind, ProjReplace::Named);
  EXPECT_EQ(p.lexed.tokens.text_of(a.project_replace.ident()), "O");
  EXPECT_EQ(text_of_span(p, a.project_replace.span().span), "project_replace..O");
  EXPECT_EQ(a.unpin_impl.kind, UnpinImpl::Negative);
  EXPECT_EQ(text_of_span(p, a.unpin_impl.span), "!..Unpin");

  p = parse("project_replace, UnsafeUnpin");
  ASSERT_TRUE(p.args.ok());
  EXPECT_EQ(p.args->project_replace.kind, ProjReplace::Unnamed);
  EXPECT_EQ(p.args->project_replace.ident(), kNone);
  EXPECT_EQ(text_of_span(p, p.args->project_replace.span().span), "project_replace");
  EXPECT_EQ(p.args->unpin_impl.kind, UnpinImpl::Unsafe);
  EXPECT_EQ(text_of_span(p, p.args->unpin_impl.span), "UnsafeUnpin");

  p = parse("PinnedDrop");
  ASSERT_TRUE(p.args.ok());
  ASSERT_TRUE(p.args->pinned_drop.present);
  EXPECT_EQ(text_of_span(p, p.args->pinned_drop.span), "PinnedDrop");
}

}  // namespace
}  // namespace zarnik::test
