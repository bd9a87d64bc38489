// `#[pinned_drop]` end to end through its entry point: every diagnostic with
// the text it underlines and the placeholder that follows it, the rewritten
// block token for token with its spans, and golden files of real bodies.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/expand.h"
#include "support/golden.h"
#include "support/token_text.h"
#include "syntax/parse.h"

namespace zarnik::test {
namespace {

// What follows the compile_error! an output starts with.
std::string after_error(const Expanded& e) {
  // `error_size` counts tokens, so it is also the index of the first token after the error. When
  // the error is the whole output the range is empty.
  return token_text(e.out, e.error_size(), e.out.size());
}

// Passes the method checks, so a case that uses it fails because of its block head or its
// attributes.
constexpr const char* kValidDrop = "fn drop(self: Pin<&mut Self>) {}";

// Puts a bare `#[pinned_drop]` in front of `head { items }`. Cases that need attribute arguments
// or a second attribute spell out the whole source instead.
std::string block(const char* head, const char* items) {
  return std::string("#[pinned_drop] ") + head + " { " + items + " }";
}

// ---------------------------------------------------------------------------
// Diagnostics

struct ErrorCase {
  std::string source;
  std::string expected;  // "message" @ `start` .. `end`
  bool placeholder;      // an implementation follows the error: a placeholder, or the
                         // block's acceptable method alone (see KeepsTheAcceptableMethod)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `ErrorCase`. Without it a failing case would be shown as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.source; }

class PinnedDropError : public testing::TestWithParam<ErrorCase> {};

TEST_P(PinnedDropError, ReportsOneErrorAtTheNamedTokens) {
  const ErrorCase& c = GetParam();
  Expanded e = expand_pinned_drop(c.source);
  EXPECT_EQ(e.error(), c.expected);
  // One error per block, and nothing of the user's block after it.
  std::string rest = after_error(e);
  EXPECT_EQ(rest.find("compile_error"), std::string::npos) << rest;
  if (c.placeholder) {
    EXPECT_TRUE(rest.rfind("impl", 0) == 0 || rest.rfind("# [doc (hidden)] impl", 0) == 0) << rest;
    EXPECT_NE(rest.find(":: zarnik :: __private :: PinnedDrop for"), std::string::npos) << rest;
  } else {
    EXPECT_EQ(rest, "");
  }
}

// The escaped quotes belong to the value: errors are compared with the message written as a Rust
// string literal, quotes included.
const char* const kOnlyPinnedDrop =
    "\"#[pinned_drop] may only be used on implementation for the `PinnedDrop` trait\"";
const char* const kTakeSelf = "\"method `drop` must take an argument `self: Pin<&mut Self>`\"";

// Builds the form `Expanded::error` returns. `at(kTakeSelf, "()", "()")` ends in "@ `()` .. `()`":
// a group counts as one piece, so an empty parameter list is both start and end of the underlined
// range.
std::string at(const char* message, const char* start, const char* end) {
  return std::string(message) + " @ `" + start + "` .. `" + end + "`";
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, PinnedDropError,
    testing::Values(
        ErrorCase{"#[pinned_drop(foo)] impl PinnedDrop for Foo { fn drop(&mut self) {} }",
                  "\"unexpected argument: `foo`\" @ `foo` .. `foo`", true},
        // The arguments are printed by `to_source`, which spaces tokens more evenly than
        // the compiler's own printing (`foo = 1, bar(x)`).
        ErrorCase{"#[pinned_drop(foo = 1, bar(x))] impl<T> PinnedDrop for Foo<T> {}",
                  "\"unexpected argument: `foo = 1, bar(x)`\" @ `foo` .. `(x)`", true},
        // Arguments come first, even before a block that would fail anyway.
        ErrorCase{"#[pinned_drop(x)] unsafe impl PinnedDrop for &Foo {}",
                  "\"unexpected argument: `x`\" @ `x` .. `x`", false}));

// The trait must be the bare name `PinnedDrop`: a longer path or generic arguments are refused and
// underlined from the first path token to the last. A missing `drop` is underlined over the whole
// block, from the `#` of an attribute left on it if there is one. An unsupported type is
// underlined in full.
INSTANTIATE_TEST_SUITE_P(
    BlockChecks, PinnedDropError,
    testing::Values(
        ErrorCase{"#[pinned_drop] #[pinned_drop] impl PinnedDrop for Foo { " +
                      std::string(kValidDrop) + " }",
                  "\"duplicate #[pinned_drop] attribute\" @ `#` .. `[pinned_drop]`", true},
        ErrorCase{block("impl Foo", kValidDrop), at(kOnlyPinnedDrop, "Foo", "Foo"), true},
        ErrorCase{block("impl Drop for Foo", kValidDrop), at(kOnlyPinnedDrop, "Drop", "Drop"),
                  true},
        ErrorCase{block("impl zarnik::PinnedDrop for Foo", kValidDrop),
                  at(kOnlyPinnedDrop, "zarnik", "PinnedDrop"), true},
        ErrorCase{block("impl PinnedDrop<u8> for Foo", kValidDrop),
                  at(kOnlyPinnedDrop, "PinnedDrop", ">"), true},
        // Rejected before its items are looked at.
        ErrorCase{block("unsafe impl PinnedDrop for Foo", "fn drop(&mut self) {}"),
                  "\"implementing the trait `PinnedDrop` is not unsafe\" @ `unsafe` .. `unsafe`",
                  true},
        ErrorCase{"#[pinned_drop] impl PinnedDrop for Foo {}",
                  "\"not all trait items implemented, missing: `drop`\" @ `impl` .. `{}`", true},
        ErrorCase{
            "#[pinned_drop] #[cfg(all())] impl<T> PinnedDrop for Foo<T> { #![allow(unused)] }",
            "\"not all trait items implemented, missing: `drop`\" @ `#` .. "
            "`{ #![allow(unused)] }`",
            true},
        ErrorCase{block("impl PinnedDrop for &Foo", kValidDrop),
                  "\"implementing the trait `PinnedDrop` on this type is unsupported\" @ `&` .. "
                  "`Foo`",
                  false},
        ErrorCase{block("impl PinnedDrop for (Foo, Bar)", kValidDrop),
                  "\"implementing the trait `PinnedDrop` on this type is unsupported\" @ "
                  "`(Foo, Bar)` .. `(Foo, Bar)`",
                  false},
        ErrorCase{block("impl PinnedDrop for [Foo]", kValidDrop),
                  "\"implementing the trait `PinnedDrop` on this type is unsupported\" @ `[Foo]` "
                  ".. `[Foo]`",
                  false},
        ErrorCase{block("impl PinnedDrop for dyn Tr", kValidDrop),
                  "\"implementing the trait `PinnedDrop` on this type is unsupported\" @ `dyn` .. "
                  "`Tr`",
                  false},
        // Items that do not parse: the parser's error, and the placeholder from the head.
        ErrorCase{block("impl<T: Send> PinnedDrop for Foo<T> where T: Sync",
                        "fn drop(self: Pin<&mut Self>) { let x = ; }"),
                  "\"expected expression\" @ `;` .. `;`", true}));

// How much is underlined depends on the fault. A foreign const, type or macro call is marked from
// its first token, attributes included, to its `;`. A method with a wrong name is marked at the
// name alone, and a second `drop` over the whole function with its attributes. An extra item is
// refused whether it stands before or after a valid `drop`.
INSTANTIATE_TEST_SUITE_P(
    ItemChecks, PinnedDropError,
    testing::Values(
        // Reported even though the function after it is valid.
        ErrorCase{
            block("impl PinnedDrop for Foo", "const X: u8 = 0; fn drop(self: Pin<&mut Self>) {}"),
            "\"const `X` is not a member of trait `PinnedDrop`\" @ `const` .. `;`", true},
        ErrorCase{block("impl PinnedDrop for Foo", "#[doc(hidden)] type A = u8;"),
                  "\"type `A` is not a member of trait `PinnedDrop`\" @ `#` .. `;`", true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn cleanup(self: Pin<&mut Self>) {}"),
                  "\"method `cleanup` is not a member of trait `PinnedDrop`\" @ `cleanup` .. "
                  "`cleanup`",
                  true},
        ErrorCase{
            block("impl PinnedDrop for Foo",
                  "fn drop(self: Pin<&mut Self>) {} #[inline] fn drop(self: Pin<&mut Self>) {}"),
            "\"duplicate definitions with name `drop`\" @ `#` .. `{}`", true},
        ErrorCase{block("impl PinnedDrop for Foo",
                        "fn drop(self: Pin<&mut Self>) {} fn cleanup(&self) {}"),
                  "\"method `cleanup` is not a member of trait `PinnedDrop`\" @ `cleanup` .. "
                  "`cleanup`",
                  true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop(self: Pin<&mut Self>) {} m!();"),
                  "\"macro invocations are not supported in a #[pinned_drop] implementation; "
                  "write `fn drop` directly\" @ `m` .. `;`",
                  true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop(self: Pin<&mut Self>);"),
                  "\"associated function in `impl` without body\" @ `fn` .. `;`", true}));

// The checks run in the order name, return type, receiver, `unsafe`, and the first that fails is
// the one reported. So `fn drop(&self, x: u8) -> u8` complains about `u8` and not about its
// arguments. The receiver is judged by how it is written: `Pin<&mut Foo>` is refused although
// `Foo` is the type being implemented. `((),)` is a tuple of one element and so not the unit type.
INSTANTIATE_TEST_SUITE_P(
    SignatureChecks, PinnedDropError,
    testing::Values(
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop(self: Pin<&mut Self>) -> bool {}"),
                  "\"method `drop` must return the unit type\" @ `bool` .. `bool`", true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop(self: Pin<&mut Self>) -> ((),) {}"),
                  "\"method `drop` must return the unit type\" @ `((),)` .. `((),)`", true},
        // The name is checked before the return type, which is checked first of the rest.
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop2() -> u8 {}"),
                  "\"method `drop2` is not a member of trait `PinnedDrop`\" @ `drop2` .. `drop2`",
                  true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop(&self, x: u8) -> u8 {}"),
                  "\"method `drop` must return the unit type\" @ `u8` .. `u8`", true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop() {}"), at(kTakeSelf, "()", "()"),
                  true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop(self: Pin<&mut Self>, extra: u8) {}"),
                  at(kTakeSelf, "self", "u8"), true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop(&mut self) {}"),
                  at(kTakeSelf, "&", "self"), true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop(self) {}"),
                  at(kTakeSelf, "self", "self"), true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop(self: Pin<&Self>) {}"),
                  at(kTakeSelf, "self", ">"), true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop(self: Pin<&mut Foo>) {}"),
                  at(kTakeSelf, "self", ">"), true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop(self: Box<Self>) {}"),
                  at(kTakeSelf, "self", ">"), true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop(this: Pin<&mut Self>) {}"),
                  at(kTakeSelf, "this", ">"), true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop(self: Pin<&mut Self, u8>) {}"),
                  at(kTakeSelf, "self", ">"), true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop(self: Pin<&mut &mut Self>) {}"),
                  at(kTakeSelf, "self", ">"), true},
        ErrorCase{block("impl PinnedDrop for Foo", "fn drop(self: <X as Y>::Pin<&mut Self>) {}"),
                  at(kTakeSelf, "self", ">"), true},
        ErrorCase{
            block("impl PinnedDrop for Foo", "fn drop(#[cfg(all())] self: Pin<&mut Self::X>) {}"),
            at(kTakeSelf, "#", ">"), true},
        ErrorCase{block("impl PinnedDrop for Foo", "unsafe fn drop(self: Pin<&mut Self>) {}"),
                  "\"implementing the method `drop` is not unsafe\" @ `unsafe` .. `unsafe`", true},
        // The argument check comes before the `unsafe` check.
        ErrorCase{block("impl PinnedDrop for Foo", "unsafe fn drop(&mut self) {}"),
                  at(kTakeSelf, "&", "self"), true}));

// After the error, a rejected block's first acceptable `fn drop` is expanded
// alone, in the block's head without what was rejected there, so that the
// names it uses stay used; without one, the placeholder follows.
struct KeptCase {
  const char* source;
  const char* after;  // what follows the error
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.source; }

class KeepsTheAcceptableMethod : public testing::TestWithParam<KeptCase> {};

TEST_P(KeepsTheAcceptableMethod, AfterTheError) {
  Expanded e = expand_pinned_drop(GetParam().source);
  ASSERT_NE(e.error_size(), 0u) << e.text();
  EXPECT_EQ(after_error(e), token_text(GetParam().after));
}

constexpr const char* kKept =
    "#[doc(hidden)] impl ::zarnik::__private::PinnedDrop for Foo { fn drop(self: Pin<&mut Self>, "
    "_: ::zarnik::__private::PinnedDropToken) { mem::forget(1); } }";

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepsTheAcceptableMethod,
    testing::Values(
        KeptCase{"#[pinned_drop] #[pinned_drop] impl PinnedDrop for Foo { fn drop(self: Pin<&mut "
                 "Self>) { mem::forget(1); } }",
                 kKept},
        KeptCase{"#[pinned_drop] unsafe impl PinnedDrop for Foo { fn drop(self: Pin<&mut Self>) { "
                 "mem::forget(1); } }",
                 kKept},
        KeptCase{"#[pinned_drop] impl PinnedDrop for Foo { const X: u8 = 0; type T = u8; m!(); fn "
                 "drop(self: Pin<&mut Self>) { mem::forget(1); } fn cleanup(&self) {} }",
                 kKept},
        // The first of two.
        KeptCase{"#[pinned_drop] impl PinnedDrop for Foo { fn drop(self: Pin<&mut Self>) { "
                 "mem::forget(1); } fn drop(self: Pin<&mut Self>) { mem::forget(2); } }",
                 kKept},
        // Attributes of the block and the method stay; the method's own are its.
        KeptCase{"#[pinned_drop] #[cfg(all())] unsafe impl<T> PinnedDrop for Foo<T> where T: Send "
                 "{ #[inline] fn drop(self: Pin<&mut Self>) {} fn drop(&self) {} }",
                 "#[cfg(all())] #[doc(hidden)] impl<T> ::zarnik::__private::PinnedDrop for Foo<T> "
                 "where T: Send { #[inline] fn drop(self: Pin<&mut Self>, _: "
                 "::zarnik::__private::PinnedDropToken) {} }"},
        // No acceptable method: the placeholder.
        KeptCase{
            "#[pinned_drop] impl PinnedDrop for Foo { fn drop(&mut self) { mem::forget(1); } }",
            "impl ::zarnik::__private::PinnedDrop for Foo {}"},
        KeptCase{"#[pinned_drop] impl PinnedDrop for Foo { fn drop(self: Pin<&mut Self>); }",
                 "impl ::zarnik::__private::PinnedDrop for Foo {}"},
        // A block that is not for the trait keeps nothing, not even a placeholder
        // when its type is no path.
        KeptCase{"#[pinned_drop] impl Drop for Foo { fn drop(self: Pin<&mut Self>) {} }",
                 "impl ::zarnik::__private::PinnedDrop for Foo {}"},
        KeptCase{"#[pinned_drop] unsafe impl PinnedDrop for &Foo { fn drop(self: Pin<&mut Self>) "
                 "{} }",
                 ""}));

// Without an impl there is no head to build a placeholder from, so the output is the error and
// nothing else. This is also where the arguments do not come first: `foo` goes unmentioned because
// the parser's error replaces it.
TEST(PinnedDropError, ABlockThatIsNoImplementationGetsOnlyTheParsersError) {
  Expanded e = expand_pinned_drop("#[pinned_drop(foo)] fn drop(self: Pin<&mut Self>) {}");
  ASSERT_EQ(e.out.size(), e.error_size()) << e.text();
  EXPECT_NE(e.error(), "");
  EXPECT_EQ(e.error().find("unexpected argument"), std::string::npos) << e.error();
}

// A valid block is expanded after the error about its arguments: its method
// stays in the program, and so do the uses of what it imports.
TEST(PinnedDropError, AWrongArgumentLeavesAValidBlockExpanded) {
  const std::string rest =
      " impl<T> PinnedDrop for Foo<T> { fn drop(self: Pin<&mut Self>) { mem::forget(1); } }";
  for (const char* args : {"foo", "crate = facade::zarnik, foo = 1, bar(x)"}) {
    Expanded e = expand_pinned_drop("#[pinned_drop(" + std::string(args) + ")]" + rest);
    bool given = std::string(args).rfind("crate", 0) == 0;
    Expanded clean = expand_pinned_drop(
        std::string(given ? "#[pinned_drop(crate = facade::zarnik)]" : "#[pinned_drop]") + rest);
    ASSERT_EQ(clean.error(), "");
    EXPECT_NE(e.error().find("unexpected argument"), std::string::npos) << e.error();
    EXPECT_EQ(after_error(e), token_text(clean.out, 0, clean.out.size())) << args;
  }
}

TEST(PinnedDropError, ThePlaceholderHasTheBlocksGenericsWithoutDefaultsAndItsWhereClause) {
  Expanded e = expand_pinned_drop(
      "#[pinned_drop(oops)] impl<'a, T: Clone = u8, const N: usize = 3> PinnedDrop for "
      "Foo<'a, T, N> where T: Send { fn drop(&mut self) { self.x(); } }");
  EXPECT_EQ(after_error(e),
            token_text("impl<'a, T: Clone, const N: usize> ::zarnik::__private::PinnedDrop for "
                       "Foo<'a, T, N> where T: Send {}"));
  for (uint32_t i = e.error_size(); i < e.out.size(); ++i) {
    std::string_view text = view(e.out.text_of(i));
    if (text == "impl" || text == "zarnik" || text == "PinnedDrop") {
      EXPECT_EQ(e.out[i].span, kCallSite) << i << " " << text;
    }
    if (text == "Foo" || text == "Clone" || text == "Send") {
      EXPECT_EQ(e.span_text_of(i), text);
    }
  }
}

// A facade's path reaches the placeholder too, even of a block that does
// not parse.
TEST(PinnedDropError, ThePlaceholderNamesTheRuntimeWhereTheArgumentSays) {
  Expanded broken = expand_pinned_drop(
      "#[pinned_drop(crate = facade::zarnik)] impl PinnedDrop for Foo { fn drop(self: Pin<&mut "
      "Self>) { let } }");
  EXPECT_EQ(after_error(broken),
            token_text("impl facade::zarnik::__private::PinnedDrop for Foo {}"));
  Expanded invalid = expand_pinned_drop(
      "#[pinned_drop(crate = facade::zarnik)] impl PinnedDrop for Foo { fn drop(&self) {} }");
  EXPECT_EQ(after_error(invalid),
            token_text("impl facade::zarnik::__private::PinnedDrop for Foo {}"));
}

TEST(PinnedDropError, NoPlaceholderIsNeededWhenNothingWasWrong) {
  // A valid block's output is its expansion alone.
  Expanded e = expand_pinned_drop(block("impl PinnedDrop for Foo", kValidDrop));
  EXPECT_EQ(e.error(), "");
  // Searches the full output as well, so an error placed anywhere but at the start would also be
  // noticed.
  EXPECT_EQ(e.text().find("compile_error"), std::string::npos);
}

// ---------------------------------------------------------------------------
// The rewritten block

struct ExpandCase {
  const char* source;
  std::string expected;
};

void PrintTo(const ExpandCase& c, std::ostream* os) { *os << c.source; }

class PinnedDropExpansion : public testing::TestWithParam<ExpandCase> {};

// Compares the tokens and then runs the engine's own parser over the output, so an expected text
// that is not a well-formed impl fails even when it matches.
TEST_P(PinnedDropExpansion, IsTheTemplateTokenForToken) {
  Expanded e = expand_pinned_drop(GetParam().source);
  EXPECT_EQ(token_text(e.out), token_text(GetParam().expected));
  Result<syntax::Tree> again = syntax::parse(e.out, 0, e.out.size(), syntax::Entry::Impl);
  // GoogleTest evaluates the streamed part only when the check fails, so `error()` is not called
  // on a successful result.
  EXPECT_TRUE(again.ok()) << again.error().message;
}

constexpr const char kToken[] = "_: ::zarnik::__private::PinnedDropToken";

// The block as written, with the trait path and the token parameter
// replaced: `self` and `Self` in the body are left as they are.
std::string expanded(const char* head, const char* params, const char* rest) {
  return std::string(head) + " { fn drop(" + params + kToken + ")" + rest;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PinnedDropExpansion,
    testing::Values(
        ExpandCase{"#[pinned_drop] impl<T: Debug> PinnedDrop for Foo<T> { fn drop(self: Pin<&mut "
                   "Self>) { log(&self.x); } }",
                   expanded("#[doc(hidden)] impl<T: Debug> ::zarnik::__private::PinnedDrop for "
                            "Foo<T>",
                            "self: Pin<&mut Self>, ", " { log(&self.x); } }")},
        ExpandCase{"#[pinned_drop] impl<'a, T> PinnedDrop for Foo<'a, T> where T: Clone { fn "
                   "drop(mut self: Pin<&mut Self>) { Self::cleanup(self); } }",
                   expanded("#[doc(hidden)] impl<'a, T> ::zarnik::__private::PinnedDrop for "
                            "Foo<'a, T> where T: Clone",
                            "mut self: Pin<&mut Self>, ", " { Self::cleanup(self); } }")},
        // A trailing comma is kept, and no second one is added.
        ExpandCase{"#[pinned_drop] impl PinnedDrop for Foo { fn drop(self: Pin<&mut Self>,) {} }",
                   expanded("#[doc(hidden)] impl ::zarnik::__private::PinnedDrop for Foo",
                            "self: Pin<&mut Self>,", " {} }")},
        // The user's attributes stay where they are written.
        ExpandCase{"#[pinned_drop] #[cfg(all())] impl PinnedDrop for Foo { #![allow(unused)] "
                   "#[expect(unused)] #[inline] fn drop(#[expect(unused_mut)] mut self: Pin<&'a "
                   "mut Self>) -> () where Self: Send { #![allow(dead_code)] let x = 1; } }",
                   "#[cfg(all())] #[doc(hidden)] impl ::zarnik::__private::PinnedDrop for Foo { "
                   "#![allow(unused)] #[expect(unused)] #[inline] fn drop(#[expect(unused_mut)] "
                   "mut self: Pin<&'a mut Self>, _: ::zarnik::__private::PinnedDropToken) -> () "
                   "where Self: Send { #![allow(dead_code)] let x = 1; } }"},
        ExpandCase{"#[pinned_drop] impl<T> PinnedDrop for a::Foo<T> { fn drop<'a>(self: "
                   "core::pin::Pin<&'a mut Self>) { let Self { x, .. } = &*self; } }",
                   "#[doc(hidden)] impl<T> ::zarnik::__private::PinnedDrop for a::Foo<T> { fn "
                   "drop<'a>(self: core::pin::Pin<&'a mut Self>, _: "
                   "::zarnik::__private::PinnedDropToken) { let Self { x, .. } = &*self; } }"},
        // Raw names are the names, even `r#Self` and `r#self`, which the compiler
        // refuses and then reads as `Self` and `self`.
        ExpandCase{"#[pinned_drop] impl r#PinnedDrop for Foo { #[r#expect(unused)] fn "
                   "r#drop(r#self: r#Pin<&mut r#Self>) { r#Self::f(r#self); } }",
                   "#[doc(hidden)] impl ::zarnik::__private::PinnedDrop for Foo { "
                   "#[r#expect(unused)] fn r#drop(r#self: r#Pin<&mut r#Self>, _: "
                   "::zarnik::__private::PinnedDropToken) { r#Self::f(r#self); } }"}));

// The spans of the rewritten block: the template's own tokens at the call
// site, the new trait path shown at the user's path, everything else as written.
TEST(PinnedDropExpansion, SpansFollowTheTemplate) {
  Expanded e = expand_pinned_drop(
      "#[pinned_drop] impl<T> PinnedDrop for Foo<T> { fn drop(mut self: Pin<&mut Self>) { "
      "self.go(); } }");
  const TokenBuffer& out = e.out;
  ASSERT_EQ(e.error(), "");
  uint32_t tokens = 0;
  for (uint32_t i = 0; i < out.size(); ++i) {
    std::string_view text = out[i].kind == TokenKind::Ident ? view(out.text_of(i)) : "";
    if (text == "doc" || text == "hidden" || text == "PinnedDropToken") {
      ++tokens;
      EXPECT_EQ(out[i].span, kCallSite) << i << " " << text;
    }
    // The user's method, receiver and body are the user's own tokens.
    if (text == "drop" || text == "mut" || text == "self" || text == "Self" || text == "go") {
      EXPECT_NE(out[i].origin, kNone) << i << " " << text;
    }
  }
  EXPECT_EQ(tokens, 3u);
  // The whole trait path has one span.
  uint32_t for_token = 0;
  while (for_token < out.size() && !out.is_ident(for_token, "for")) ++for_token;
  ASSERT_GE(for_token, 9u);
  SpanId path_span = out[for_token - 1].span;  // `:: zarnik :: __private :: PinnedDrop`
  for (uint32_t i = for_token - 9; i < for_token; ++i) EXPECT_EQ(out[i].span, path_span) << i;
  // It resolves at the call site and shows where the user wrote the trait.
  const DerivedSpan* d = e.spans.find_derived(path_span);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->op, SpanOp::LocatedAt);
  EXPECT_EQ(d->a, kCallSite);
  EXPECT_EQ(e.span_text_of(for_token - 1), "PinnedDrop");
}

// ---------------------------------------------------------------------------
// Golden files: real bodies, printed with their spans

bool read_golden_input(const std::string& name, std::string& out) {
  // Inputs and expected outputs share a directory: `log_field.rs` is read here and
  // `log_field.expanded` is what the golden check compares.
  std::string path = std::string(ZARNIK_GOLDEN_DIR) + "/pinned_drop/" + name + ".rs";
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  // Reads in chunks and appends to `out` without clearing it, so the caller has to pass an empty
  // string.
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return true;
}

// Tokens spaced for reading: like `token_text`, but without the spaces that
// Rust style leaves out (before `,` `;` `.` `:`, after `::`, `#`, a prefix
// `&`, before the parentheses of a call). Cosmetic only: two tokens that
// `token_text` keeps apart are never written as one operator here.
bool golden_is_keyword(std::string_view s) {
  // Words after which a parenthesis, `&`, `*` or `!` begins a new expression or type, as in `match
  // (a, b)` or `return &x`. Words like `self` and `crate` are left out because they behave as
  // names: `crate::x` is written closed up.
  static constexpr std::string_view kWords[] = {
      "if", "in",    "match", "return", "while", "let", "mut", "move", "else",
      "as", "where", "impl",  "unsafe", "dyn",   "ref", "for", "break"};
  for (std::string_view w : kWords) {
    if (s == w) return true;
  }
  return false;
}

// Each pair of neighbours starts out with a space, and the rules below can only take it away, so a
// rule that does not apply cannot undo another. The first token gets no space. Rules may look at
// tokens before `begin` or past `end`, so a slice is spaced as it would be inside the whole
// buffer.
std::string readable_text(const TokenBuffer& t, uint32_t begin, uint32_t end) {
  std::string s;
  // Checks the bound first because the rules ask about the token after the last one.
  auto punct = [&](uint32_t i, char c) { return i < t.size() && t.is_punct(i, c); };
  for (uint32_t i = begin; i < end; ++i) {
    const Token& c = t[i];
    if (i > begin) {
      const Token& p = t[i - 1];
      bool p_punct = p.kind == TokenKind::Punct;
      bool c_punct = c.kind == TokenKind::Punct;
      // Stays '\0' when the previous token is not punctuation, which matches none of the
      // characters tested below.
      char pc = p_punct ? t.punct_of(i - 1) : '\0';
      bool space = true;
      if (p.kind == TokenKind::Open || c.kind == TokenKind::Close) space = false;
      // Joint marks are closed up where `token_text_glues` says the pair belongs together, and so
      // is the quote of a lifetime with its name, as in `'a`.
      if (p_punct && p.spacing == Spacing::Joint &&
          ((c_punct && token_text_glues(pc, t.punct_of(i))) ||
           (pc == '\'' && c.kind == TokenKind::Ident))) {
        space = false;
      }
      // True at the first colon of `::`, which is joint with the second. The single colon of `x:
      // u8` is not, and falls under the next rule.
      bool path_sep =
          c_punct && t.punct_of(i) == ':' && c.spacing == Spacing::Joint && punct(i + 1, ':');
      // Applies after names, literals and delimiters. After punctuation the space stays, so a
      // comma behind a closing `>` is written apart from it.
      if (c_punct && !p_punct && !path_sep &&
          std::string_view(",;.?:").find(t.punct_of(i)) != std::string_view::npos) {
        space = false;
      }
      // `Foo::new` closes up, while `for ::zarnik` keeps its space because `for` is listed as a
      // keyword and the path begins anew after it.
      if (path_sep && p.kind == TokenKind::Ident && !golden_is_keyword(view(t.text_of(i - 1)))) {
        space = false;
      }
      // A macro's `!`.
      if (c_punct && t.punct_of(i) == '!' && p.kind == TokenKind::Ident && i + 1 < t.size() &&
          t[i + 1].kind == TokenKind::Open) {
        // `log!(` closes up, but `a != b` does not, since the token after that `!` is `=` and not
        // an opening delimiter.
        space = false;
      }
      // After `::`, after `#`, after a lone `.`.
      if (pc == ':' && i >= 2 && punct(i - 2, ':') && t[i - 2].spacing == Spacing::Joint)
        space = false;
      if (pc == '#' && !c_punct) space = false;
      // In `a.b` the dot stands alone and the name follows it directly. After `..` the token two
      // back is also a dot, so the space stays.
      if (pc == '.' && !c_punct && !(i >= 2 && punct(i - 2, '.'))) space = false;
      // A prefix `&`, `*` or `!`: after an opening delimiter, punctuation or a keyword.
      if ((pc == '&' || pc == '*' || pc == '!') && !c_punct && i >= 2) {
        // The token before the operator tells prefix from binary. In `= &x`, `(*x` and `return !x`
        // the operator is a prefix and closes up; in `a * b` or `(a) * b` a value stands before it
        // and the space stays. A closing brace counts as the end of a statement, so a `*` after it
        // is a prefix.
        const Token& pp = t[i - 2];
        if (pp.kind == TokenKind::Open || pp.kind == TokenKind::Punct ||
            (pp.kind == TokenKind::Close && pp.delimiter == Delimiter::Brace) ||
            (pp.kind == TokenKind::Ident && golden_is_keyword(view(t.text_of(i - 2))))) {
          space = false;
        }
      }
      // Calls, macro arguments and attributes: `f(`, `m!(`, `#[`.
      if (c.kind == TokenKind::Open && c.delimiter != Delimiter::Brace &&
          ((p.kind == TokenKind::Ident && !golden_is_keyword(view(t.text_of(i - 1)))) ||
           pc == '!' || pc == '#')) {
        // `f(x)`, `v[0]` and `#[inline]` close up. Braces keep their space, and so does a
        // parenthesis after a keyword, as in `if (a)`.
        space = false;
      }
      if (space) s += ' ';
    }
    switch (c.kind) {
      case TokenKind::Open:
        // Groups without a visible delimiter print nothing of their own. Leaving them out here
        // also keeps the index within the three characters.
        if (c.delimiter != Delimiter::None) s += "({["[static_cast<int>(c.delimiter)];
        break;
      case TokenKind::Close:
        if (c.delimiter != Delimiter::None) s += ")}]"[static_cast<int>(c.delimiter)];
        break;
      default:
        s += view(t.text_of(c));
        break;
    }
  }
  return s;
}

// The output laid out one statement a line, braces indenting.
std::string pretty(const TokenBuffer& t) {
  std::string s;
  std::vector<Delimiter> open;  // the groups the current token is in
  // Start of the line being collected. `emit(to)` prints the tokens from here up to `to` and moves
  // the mark, and an empty range prints nothing.
  uint32_t from = 0;
  auto emit = [&](uint32_t to) {
    if (from < to) {
      size_t indent = 0;
      // Parentheses and brackets are tracked too but add no indent; they are there so that a `;`
      // can tell what it stands in.
      for (Delimiter d : open) indent += d == Delimiter::Brace ? 4 : 0;
      s += std::string(indent, ' ') + readable_text(t, from, to) + "\n";
    }
    from = to;
  };
  for (uint32_t i = 0; i < t.size(); ++i) {
    const Token& tok = t[i];
    if (tok.kind == TokenKind::Open) {
      // A partner at the very next index means the braces are empty. Both tokens are stepped over
      // at once, so nothing is pushed on the stack and nothing has to be popped.
      if (tok.delimiter == Delimiter::Brace && tok.partner == i + 1) {
        ++i;  // `{}` stays on its line, and ends it unless punctuation follows
        if (i + 1 < t.size() && t[i + 1].kind != TokenKind::Punct &&
            t[i + 1].kind != TokenKind::Close) {
          emit(i + 1);
        }
        continue;
      }
      // The line ending in `{` is printed before the push, so it gets the indent of the code
      // around it and what follows goes one level deeper.
      if (tok.delimiter == Delimiter::Brace) emit(i + 1);
      open.push_back(tok.delimiter);
    } else if (tok.kind == TokenKind::Close) {
      // Prints a last expression that has no `;`. This must come before the pop, or the line would
      // be indented like the closing brace.
      if (tok.delimiter == Delimiter::Brace) emit(i);
      open.pop_back();
      if (tok.delimiter == Delimiter::Brace) {
        uint32_t end = i + 1;
        // A `;` or `,` stays on the line of its brace, as in `};`. Anything else starts a new
        // line, so an `else` stands below the `}` before it.
        if (t.is_punct(end, ';') || t.is_punct(end, ',')) ++end;
        emit(end);
        // The loop's own increment then moves on to `end`, the first token not yet printed.
        i = end - 1;
      }
    } else if (t.is_punct(i, ';') && (open.empty() || open.back() == Delimiter::Brace)) {
      // Ends a line at the top level or directly inside braces. The `;` in `[u8; 2]` does not,
      // because the innermost open group there is a bracket.
      emit(i + 1);
    }
  }
  // Prints what is left when the output does not end in a `;` or a closing brace that already
  // ended its line, for example when `{}` comes last.
  emit(t.size());
  return s;
}

// Where each token's span points: `~` the call site, `%` the mixed site,
// `=` the token's own text where the user wrote it, or the text it is shown
// at.
std::string span_label(const Expanded& e, uint32_t i) {
  const Token& tok = e.out[i];
  if (tok.span == kCallSite) return "~";
  if (tok.span == kMixedSite) return "%";
  std::string shown(span_text(e.lexed, e.spans, tok.span));
  const DerivedSpan* d = e.spans.find_derived(tok.span);
  if (d != nullptr) {
    const char* how = d->op == SpanOp::LocatedAt    ? "located at"
                      : d->op == SpanOp::ResolvedAt ? "resolved at"
                                                    : "joined at";
    return std::string(how) + " `" + shown + "`" +
           (d->a == kCallSite    ? " (call-site resolution)"
            : d->a == kMixedSite ? " (mixed-site resolution)"
                                 : "");
  }
  std::string own;
  switch (tok.kind) {
    case TokenKind::Open:
      own = std::string(1, "({["[static_cast<int>(tok.delimiter) % 3]);
      break;
    case TokenKind::Close:
      own = std::string(1, ")}]"[static_cast<int>(tok.delimiter) % 3]);
      break;
    default:
      own = str(e.out.text_of(i));
  }
  // A lifetime's `'` and name both carry the lifetime's span.
  if (own == "'" && i + 1 < e.out.size()) own += view(e.out.text_of(i + 1));
  if (i > 0 && e.out.is_punct(i - 1, '\'') &&
      span_text(e.lexed, e.spans, e.out[i - 1].span) == shown) {
    own = "'" + own;
  }
  return shown == own ? "=" : "at `" + shown + "`";
}

// Writes the laid-out code first and then the spans, one line for each run of neighbouring tokens
// with the same label: the label, a tab and the tokens. A change in spans alone therefore shows up
// in the golden file.
std::string dump_with_spans(const Expanded& e) {
  std::string s = pretty(e.out) + "\nspans:\n";
  uint32_t from = 0;
  // Runs one step past the last token so that the final run is written too. With no tokens the
  // body is not entered.
  for (uint32_t i = 1; i <= e.out.size(); ++i) {
    if (i < e.out.size() && span_label(e, i) == span_label(e, from)) continue;
    s += span_label(e, from) + "\t" + readable_text(e.out, from, i) + "\n";
    from = i;
  }
  return s;
}

class PinnedDropGolden : public testing::TestWithParam<const char*> {};

// The input must expand without an error and the result must parse before its dump is compared.
// Both checks also hold while golden files are being rewritten, so a run that updates them still
// fails on a malformed expansion.
TEST_P(PinnedDropGolden, MatchesTheGoldenFile) {
  std::string name = GetParam(), source;
  ASSERT_TRUE(read_golden_input(name, source)) << name;
  Expanded e = expand_pinned_drop(source);
  // ASSERT stops here because an output that starts with an error is not a lone impl, and its dump
  // should not reach the golden file.
  ASSERT_EQ(e.error(), "");
  Result<syntax::Tree> again = syntax::parse(e.out, 0, e.out.size(), syntax::Entry::Impl);
  EXPECT_TRUE(again.ok()) << again.error().message;
  GoldenCheck check = check_golden("pinned_drop/" + name + ".expanded", dump_with_spans(e));
  EXPECT_TRUE(check.ok) << check.message;
}

INSTANTIATE_TEST_SUITE_P(Bodies, PinnedDropGolden,
                         testing::Values("log_field", "logging", "drain_fields", "enum_projection",
                                         "early_return", "nested_items", "self_paths"));

}  // namespace
}  // namespace zarnik::test
