// The arguments of `#[zarnik]`: finding the private attribute, the grammar,
// and every diagnostic with the text it underlines.
#include "zarnik/args.h"

#include <gtest/gtest.h>

#include "derive_support.h"
#include "support/lexer.h"
#include "zarnik/args_suggestion.h"

namespace zarnik::test {
namespace {

// Expands short Rust items through the derive and checks what comes out. Most cases are rows of
// tables: one fixture compares the diagnostic for an argument list, others the suggestion for a
// misspelt word, the expansion left after a mistake, and the lookup of the attribute on a whole
// item. The last tests skip the expansion and parse bare arguments, to look at the values and
// spans that are kept. The prefix and suffix here frame an argument list into an item, so a row
// holds only the text between the inner parentheses.
constexpr std::string_view kPrefix = "#[pin(__private(";
// The struct is called `S`, and the rows that expect a clash with the original type name rely on
// that. Renaming it here would turn `project = S` into a valid argument and fail those rows.
constexpr std::string_view kSuffix = "))] struct S { #[pin] a: u8 }";

// One row of the diagnostic tables. `expected` repeats the arguments as written, so a change to
// `args` needs the same change there, with the marks put back around the underlined part.
struct ArgsCase {
  const char* args;
  const char* expected;  // "ok" or the diagnostic, the arguments with «underlined» text
};

// Shared by the argument tables below, from the grammar to the near misses. A new group of cases
// needs only another instantiation with its own prefix name, not another test body.
class ArgsDiagnostic : public testing::TestWithParam<ArgsCase> {};

TEST_P(ArgsDiagnostic, ReportsAtTheArgument) {
  // With empty arguments this gives `#[pin(__private())] struct S { #[pin] a: u8 }`, which is a
  // valid item, so the row for `""` expects "ok".
  std::string source = std::string(kPrefix) + GetParam().args + std::string(kSuffix);
  // The prefix and suffix are passed along so that the result shows the arguments alone. For
  // `!Send` it is the message, a colon and then `!«Send»`, without the attribute or the struct
  // around it.
  EXPECT_EQ(underlined_error(expand_derive(source), kPrefix, kSuffix), GetParam().expected)
      << source;
}

// One trailing comma is accepted, while a leading or doubled one is reported at the comma that
// stands where a name should. A word such as `Debug` is an identifier and gets as far as
// "unexpected argument", whereas `self`, `_` and a parenthesized group fail earlier as no
// identifier at all. A lone `!` is underlined itself, but once a token follows, as in `!Send` or
// `!,`, that token is underlined.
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

// What is underlined depends on how far the argument got. With no value, the name and any `=` are
// marked together, as in `«project =»`; with a wrong value only the value is, as in `project =
// «1»`. A bare `project_replace` is missing from these rows because it is valid without a name.
// The comparison with the type name ignores `r#`, but the message keeps the spelling that was
// written.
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

// The second occurrence is the one underlined, with its value when it has one: `project = A,
// «project = B»`. `project_replace` with and without a name counts as the same argument, so both
// orders of the two forms are listed, each blaming the later one.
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

// The argument blamed does not have to be the one written last. Names are compared in the order
// `project`, `project_ref`, `project_replace`, so in `project_replace = A, project = A` the `A` of
// `project_replace` is marked although it comes first. In the same way `PinnedDrop` is marked
// whether it stands before or after `project_replace`.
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

// A near miss of an argument gets a help line under the unchanged message.
INSTANTIATE_TEST_SUITE_P(
    NearMisses, ArgsDiagnostic,
    testing::Values(
        ArgsCase{"PinnedDrp",
                 "unexpected argument: PinnedDrp: «PinnedDrp» | help: did you mean `PinnedDrop`?"},
        ArgsCase{"project_reff = R",
                 "unexpected argument: project_reff: «project_reff» = R | help: did you mean "
                 "`project_ref`?"},
        ArgsCase{"unpin", "unexpected argument: unpin: «unpin» | help: did you mean `!Unpin`?"},
        ArgsCase{"!UnPin", "expected `Unpin`: !«UnPin» | help: did you mean `!Unpin`?"},
        // Far from every argument: no guess.
        ArgsCase{"!Send", "expected `Unpin`: !«Send»"},
        ArgsCase{"Pin", "unexpected argument: Pin: «Pin»"}));

// What an unknown word is taken to mean.
struct SuggestionCase {
  // The word alone, without a `!` or a value. `Unpin` is therefore a mistake here, even in its
  // exact spelling, and is taken to mean `!Unpin`.
  const char* word;
  const char* meant;  // empty: no guess
};

// Tests the guess on its own, without expanding an item, so words can be tried that would be
// awkward to place in an argument list, such as the empty one.
class ArgsSuggestion : public testing::TestWithParam<SuggestionCase> {};

// The word is printed on failure because the two compared values name only the guess, and several
// rows share the same one.
TEST_P(ArgsSuggestion, NamesTheNearestArgument) {
  EXPECT_EQ(view(suggest_argument(Text::from_c_string(GetParam().word))), GetParam().meant)
      << GetParam().word;
}

// The number of edits allowed is rounded down. `project` has seven letters and allows two, so
// `projct` with one edit is recognized and `proj`, which lacks three letters, is not.
// `UnsafeUnpin` has eleven and allows three, which `UnsafeUnpinned` just uses up. `Pin` is two
// letters short of `Unpin`, whose five letters allow one. These rows sit close to the limit, so a
// change to the rule shows up here first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgsSuggestion,
    testing::Values(
        // Case and underscores.
        SuggestionCase{"pinneddrop", "PinnedDrop"}, SuggestionCase{"Pinned_Drop", "PinnedDrop"},
        SuggestionCase{"PINNED_DROP", "PinnedDrop"}, SuggestionCase{"UnsafeUnPin", "UnsafeUnpin"},
        SuggestionCase{"unsafe_unpin", "UnsafeUnpin"}, SuggestionCase{"ProjectRef", "project_ref"},
        SuggestionCase{"unpin", "!Unpin"}, SuggestionCase{"Unpin", "!Unpin"},
        SuggestionCase{"Crate", "crate"},
        // Edits: one for every three letters of the argument.
        SuggestionCase{"PinnedDrp", "PinnedDrop"}, SuggestionCase{"PinedDorp", "PinnedDrop"},
        SuggestionCase{"project_reff", "project_ref"}, SuggestionCase{"projct", "project"},
        SuggestionCase{"project_replac", "project_replace"},
        SuggestionCase{"UnsafeUnpinned", "UnsafeUnpin"}, SuggestionCase{"krate", "crate"},
        SuggestionCase{"Unpn", "!Unpin"},
        // The nearest of two.
        SuggestionCase{"projet_ref", "project_ref"},
        // Too far.
        SuggestionCase{"Debug", ""}, SuggestionCase{"Drop", ""}, SuggestionCase{"proj", ""},
        SuggestionCase{"Pin", ""}, SuggestionCase{"kr", ""}, SuggestionCase{"", ""},
        SuggestionCase{"PinnedDropPinnedDropPinnedDropPinnedDrop", ""}));

// A mistake in the arguments is reported beside the expansion of the others:
// the output is the one for the arguments that remain, then the error.
struct SalvageCase {
  // Must contain at least one mistake: the test fails with "no error for" when the expansion
  // reports none.
  const char* args;
  const char* remaining;  // the arguments the expansion is made of
};

// Compares two expansions with each other instead of with a stored text, so the rows stay valid
// when the generated code changes, as long as both sides change alike.
class ArgsSalvage : public testing::TestWithParam<SalvageCase> {};

// Expands the same item twice, once with the faulty arguments and once with those that should
// survive. The first output must then be the second one followed by a single error. The item has a
// pinned and an unpinned field, so both kinds take part in the comparison.
TEST_P(ArgsSalvage, ExpandsWhatRemains) {
  const std::string item = "))] struct S { #[pin] a: u8, b: u8 }";
  Expanded e = expand_derive(std::string(kPrefix) + GetParam().args + item);
  Expanded clean = expand_derive(std::string(kPrefix) + GetParam().remaining + item);
  // The reference has to be free of errors itself. Otherwise a mistake in the `remaining` column
  // would surface as a puzzling difference in the generated text further down.
  ASSERT_EQ(clean.error(), "") << GetParam().remaining;
  uint32_t begin = e.error_begin();
  // Without an error `begin` would not lie inside the output, and the checks below would have
  // nothing to measure, so the test stops here.
  ASSERT_LT(begin, e.out.size()) << "no error for " << GetParam().args;
  // The error must reach exactly to the end of the output. This also rules out a second error
  // after it, which matters for rows with several mistakes.
  EXPECT_EQ(begin + e.error_size_at(begin), e.out.size()) << "the error comes last";
  // Only the tokens before the error are printed, and they are compared as text. Spans may differ
  // between the two sides, since the arguments sit at different places in the source.
  EXPECT_EQ(str(to_source(e.out, 0, begin)), clean.text()) << GetParam().args;
}

// A rejected argument leaves no trace that later ones could collide with. In `PinnedDrp, project =
// 1, project = P, Debug` the first word is read as `PinnedDrop`, `project = 1` is dropped,
// `project = P` is then no duplicate, and `Debug` is dropped too. When names clash, `project_ref`
// goes entirely, but `project_replace` loses just its name, because it is valid without one. A
// misspelt `krate` is compared with the expansion of no arguments, so its path is not taken over.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgsSalvage,
    testing::Values(
        // A near miss is read as the argument the help names.
        SalvageCase{"PinnedDrp, project = P", "PinnedDrop, project = P"},
        SalvageCase{"projct = P, project_ref = R", "project = P, project_ref = R"},
        SalvageCase{"pinned_drop, unsafe_unpin", "PinnedDrop, UnsafeUnpin"},
        SalvageCase{"unpin", "!Unpin"}, SalvageCase{"!UnPin, project = P", "!Unpin, project = P"},
        SalvageCase{"project_replac = O", "project_replace = O"}, SalvageCase{"projct", ""},
        SalvageCase{"krate = facade::zarnik", ""},
        SalvageCase{"project = P, projct = Q", "project = P"},
        // An argument that cannot be read is left out, up to the next comma.
        SalvageCase{"project = P, Replace", "project = P"},
        SalvageCase{"Debug(x, y), UnsafeUnpin", "UnsafeUnpin"},
        SalvageCase{"project = 1, !Unpin", "!Unpin"}, SalvageCase{"project, !Unpin", "!Unpin"},
        SalvageCase{"project: P, !Unpin", "!Unpin"},
        SalvageCase{"!Send, project = P", "project = P"},
        SalvageCase{"!, project = P", "project = P"}, SalvageCase{", project = P", "project = P"},
        SalvageCase{"project = P UnsafeUnpin, !Unpin", "project = P, !Unpin"},
        SalvageCase{"crate = facade::, project = P", "project = P"},
        SalvageCase{"crate = \"a b\", project = P", "project = P"},
        // Later mistakes wait for the first one to be fixed, and go too.
        SalvageCase{"PinnedDrp, project = 1, project = P, Debug", "PinnedDrop, project = P"},
        // Of a repeated argument the first counts.
        SalvageCase{"project = A, project = B", "project = A"},
        SalvageCase{"UnsafeUnpin, UnsafeUnpin", "UnsafeUnpin"},
        SalvageCase{"!Unpin, PinnedDrop, !Unpin", "!Unpin, PinnedDrop"},
        SalvageCase{"project_replace = O, project_replace", "project_replace = O"},
        SalvageCase{"crate = a::b, crate = c", "crate = a::b"},
        // A clashing name gives way to one of the derive's making.
        SalvageCase{"project = A, project_ref = A", "project = A"},
        SalvageCase{"project = A, project_replace = A", "project = A, project_replace"},
        SalvageCase{"project_ref = A, project_replace = A", "project_ref = A, project_replace"},
        SalvageCase{"project = S, project_ref = R", "project_ref = R"},
        SalvageCase{"project_replace = S", "project_replace"},
        // `PinnedDrop` stays and `project_replace` goes; `!Unpin` stays.
        SalvageCase{"project_replace = O, PinnedDrop", "PinnedDrop"},
        SalvageCase{"UnsafeUnpin, project = P, !Unpin", "project = P, !Unpin"}));

// An enum's owned projection needs a name: without one it goes.
TEST(ArgsSalvage, AnEnumDropsAnUnnamedOwnedProjection) {
  const std::string item = "))] enum E { A(#[pin] u8), B }";
  // Both lists end up at the same place. The first has no name from the start; in the second, `E`
  // is the name of the enum itself, so it is refused, which leaves `project_replace` unnamed and
  // thus unusable for an enum. What remains in either case is `project = P`.
  for (const char* args : {"project_replace, project = P", "project_replace = E, project = P"}) {
    Expanded e = expand_derive(std::string(kPrefix) + args + item);
    Expanded clean = expand_derive(std::string(kPrefix) + "project = P" + item);
    uint32_t begin = e.error_begin();
    ASSERT_LT(begin, e.out.size()) << args;
    EXPECT_EQ(str(to_source(e.out, 0, begin)), clean.text()) << args;
  }
}

// An error that ends the expansion is reported alone, and a mistake in the
// arguments before it wins, as the first error found.
TEST(ArgsSalvage, AnErrorThatEndsTheExpansionComesAlone) {
  // Two things are wrong with this item, the unknown `Debug` and the packed layout. The layout
  // stops the expansion, so the output consists of the error alone, yet the message is the one
  // about `Debug`.
  Expanded packed = expand_derive("#[repr(packed)] #[pin(__private(Debug))] struct S { a: u8 }");
  EXPECT_EQ(packed.out.size(), packed.error_size()) << packed.text();
  EXPECT_EQ(underlined_error(packed),
            "unexpected argument: Debug: #[repr(packed)] #[pin(__private(«Debug»))] struct S { a: "
            "u8 }");
  // Here the extra `#[pin(x)]` is what gets reported, although the arguments contain the unknown
  // `Debug` as well. Only part of the message is compared, as the underlined text is covered by
  // the lookup cases.
  Expanded removed = expand_derive("#[pin(__private(Debug))] #[pin(x)] struct S { a: u8 }");
  EXPECT_EQ(removed.out.size(), removed.error_size()) << removed.text();
  EXPECT_NE(removed.error().find("duplicate #[pin] attribute"), std::string::npos);
}

// Unlike the argument rows, `source` is a complete item without a frame around it, so `expected`
// repeats the whole item after the message.
struct LookupCase {
  const char* source;             // a whole item as the derive receives it
  const char* expected;           // "ok" or the diagnostic with «underlined» text
  // Off by default, so that rows can leave it out. Rows that contain the markers must set it,
  // because the lexer gives them their meaning only on request.
  bool invisible_groups = false;  // `⟦` and `⟧` in `source` delimit one
};

// Covers the step before the arguments are read: which attribute on the item is the private one,
// and what is said when it is absent, repeated or malformed.
class ArgsLookup : public testing::TestWithParam<LookupCase> {};

// No prefix or suffix is given, so the diagnostic shows the item in full. When no token can be
// blamed, as for an item without the attribute, the underlined text reads `call site`.
TEST_P(ArgsLookup, FindsThePrivateAttribute) {
  LexOptions options;
  options.invisible_group_markers = GetParam().invisible_groups;
  EXPECT_EQ(underlined_error(expand_derive(GetParam().source, options)), GetParam().expected);
}

// When the parentheses are missing, the error sits on the token found in their place, which at the
// end of the attribute is the closing delimiter: `#[pin«]»` or `#[unsafe(pin«)»]`. `__private`
// counts only with parentheses after it. Without them it is treated like `x`, as a misplaced
// `#[pin]`, while `__private[x]` is an unexpected token. Attributes are matched by their whole
// path, so `::pin` beside the private one is no duplicate.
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
  // Kept together with the result because `args` holds indices and span ids rather than text. They
  // can be read only through the tokens and spans of the same parse.
  Lexed lexed;
  SpanTable spans;
  Args args;
  FirstError mistake;
};

// Takes the bare argument list, without the attribute around it, and hands all of its tokens to
// the parser. A mistake does not end the parse by itself, so a test has to look at `mistake`
// before it relies on `args`.
ParsedArgs parse(std::string_view source) {
  ParsedArgs p{lex(source), SpanTable(), Args(), FirstError()};
  // Has to come after lexing, which determines the number of source spans, and before parsing,
  // which may add joined spans to the table.
  p.spans = SpanTable(static_cast<uint32_t>(p.lexed.spans.size()));
  p.args = parse_args_tokens(p.lexed.tokens, 0, p.lexed.tokens.size(), p.spans, p.mistake);
  return p;
}

// A joined span is written as its two ends with `..` between them, a span from the lexer as the
// text it covers. For `project_replace = O` this gives `project_replace..O`; the `=` lies between
// the ends and does not show. The recursion handles a joined span whose ends are joined
// themselves.
std::string text_of_span(const ParsedArgs& p, SpanId id) {
  if (const DerivedSpan* d = p.spans.find_derived(id)) {
    return text_of_span(p, d->a) + ".." + text_of_span(p, d->b);
  }
  return std::string(span_text(p.lexed, p.spans, id));
}

// Absence is expressed in three ways, and each is checked: `kNone` where a token index is kept,
// `present` being false where a span is, and a kind of its own for the `Unpin` mode and the owned
// projection. Code that reads `project_replace` has to check `present` before it uses the span.
TEST(Args, EmptyMeansDefaults) {
  ParsedArgs p = parse("");
  ASSERT_TRUE(!p.mistake.present());
  EXPECT_FALSE(p.args.pinned_drop.present);
  EXPECT_EQ(p.args.unpin_impl.kind, UnpinImpl::Default);
  EXPECT_EQ(p.args.project, kNone);
  EXPECT_EQ(p.args.project_ref, kNone);
  EXPECT_EQ(p.args.project_replace.kind, ProjReplace::None);
  EXPECT_FALSE(p.args.project_replace.span().present);
  EXPECT_EQ(p.args.project_replace.ident(), kNone);
}

TEST(Args, KeepTheSpansOfTheirTokens) {
  // The full list is tried first to show that it is refused, then parsed again without
  // `PinnedDrop`. The arguments are deliberately not in the order of the fields, so a parser that
  // went by position would fail.
  ParsedArgs p = parse("project_ref = R, !Unpin, project = P, project_replace = O, PinnedDrop");
  ASSERT_TRUE(p.mistake.present());  // PinnedDrop excludes project_replace
  p = parse("project_ref = R, !Unpin, project = P, project_replace = O");
  ASSERT_TRUE(!p.mistake.present()) << p.mistake.error().message;
  // A reference into `p`, so it would show the new values once `p` is assigned again. The checks
  // after the next parse therefore go through `p.args`.
  const Args& a = p.args;
  EXPECT_EQ(p.lexed.tokens.text_of(a.project), "P");
  EXPECT_EQ(p.lexed.tokens.text_of(a.project_ref), "R");
  EXPECT_EQ(a.project_replace.kind, ProjReplace::Named);
  EXPECT_EQ(p.lexed.tokens.text_of(a.project_replace.ident()), "O");
  // Spans an argument from its name to its value, which is what lets a diagnostic underline all of
  // `project_replace = O`. `!Unpin` is joined in the same way from its two tokens.
  EXPECT_EQ(text_of_span(p, a.project_replace.span().span), "project_replace..O");
  EXPECT_EQ(a.unpin_impl.kind, UnpinImpl::Negative);
  EXPECT_EQ(text_of_span(p, a.unpin_impl.span), "!..Unpin");

  // The bare form has its own kind, so it can be told from an absent argument even though
  // `ident()` is `kNone` for both. Its span is that of the single word, with nothing joined.
  p = parse("project_replace, UnsafeUnpin");
  ASSERT_TRUE(!p.mistake.present());
  EXPECT_EQ(p.args.project_replace.kind, ProjReplace::Unnamed);
  EXPECT_EQ(p.args.project_replace.ident(), kNone);
  EXPECT_EQ(text_of_span(p, p.args.project_replace.span().span), "project_replace");
  EXPECT_EQ(p.args.unpin_impl.kind, UnpinImpl::Unsafe);
  EXPECT_EQ(text_of_span(p, p.args.unpin_impl.span), "UnsafeUnpin");

  // Parsed separately because `PinnedDrop` cannot be combined with the `project_replace` of the
  // lists above.
  p = parse("PinnedDrop");
  ASSERT_TRUE(!p.mistake.present());
  ASSERT_TRUE(p.args.pinned_drop.present);
  EXPECT_EQ(text_of_span(p, p.args.pinned_drop.span), "PinnedDrop");
}

}  // namespace
}  // namespace zarnik::test
