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
  return token_text(e.out, e.error_size(), e.out.size());
}

constexpr const char* kValidDrop = "fn drop(self: Pin<&mut Self>) {}";

std::string block(const char* head, const char* items) {
  return std::string("#[pinned_drop] ") + head + " { " + items + " }";
}

// ---------------------------------------------------------------------------
// Diagnostics

struct ErrorCase {
  std::string source;
  std::string expected;  // "message" @ `start` .. `end`
  bool placeholder;      // a placeholder impl follows the error
};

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
    EXPECT_EQ(rest.rfind("impl", 0), 0u) << rest;
    EXPECT_NE(rest.find(":: zarnik :: __private :: PinnedDrop for"), std::string::npos) << rest;
  } else {
    EXPECT_EQ(rest, "");
  }
}

const char* const kOnlyPinnedDrop =
    "\"#[pinned_drop] may only be used on implementation for the `PinnedDrop` trait\"";
const char* const kTakeSelf = "\"method `drop` must take an argument `self: Pin<&mut Self>`\"";

std::string at(const char* message, const char* start, const char* end) {
  return std::string(message) + " @ `" + start + "` .. `" + end + "`";
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, PinnedDropError,
    testing::Values(
        ErrorCase{
            "#[pinned_drop(foo)] impl PinnedDrop for Foo { fn drop(self: Pin<&mut Self>) {} }",
            "\"unexpected argument: `foo`\" @ `foo` .. `foo`", true},
        // The arguments are printed by `to_source`, which spaces tokens more evenly than
        // the compiler's own printing (`foo = 1, bar(x)`).
        ErrorCase{"#[pinned_drop(foo = 1, bar(x))] impl<T> PinnedDrop for Foo<T> {}",
                  "\"unexpected argument: `foo = 1, bar(x)`\" @ `foo` .. `(x)`", true},
        // Arguments come first, even before a block that would fail anyway.
        ErrorCase{"#[pinned_drop(x)] unsafe impl PinnedDrop for &Foo {}",
                  "\"unexpected argument: `x`\" @ `x` .. `x`", false}));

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

// A format string that would capture `self` is reported at its literal; a
// `self` that is an argument, escaped braces, other names and text macros
// are left alone.
struct FormatCase {
  const char* body;
  std::string expected;  // the error, or "" when the block expands
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.body; }

class FormatStrings : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatStrings, ReportCapturesOfSelfAtTheLiteral) {
  Expanded e = expand_pinned_drop(
      block("impl PinnedDrop for Foo",
            ("fn drop(self: Pin<&mut Self>) { " + std::string(GetParam().body) + " }").c_str()));
  EXPECT_EQ(e.error(), GetParam().expected) << e.text();
}

constexpr const char kCapture[] =
    "\"a format string in `#[pinned_drop]` cannot capture `self`; pass `self` as an argument "
    "instead: ";

std::string capture(const char* suggestion, const char* literal) {
  return std::string(kCapture) + suggestion + "\" @ `" + literal + "` .. `" + literal + "`";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatStrings,
    testing::Values(
        FormatCase{"println!(\"{self:?}\");",
                   capture("`println!(\\\"{:?}\\\", self)`", "\"{self:?}\"")},
        FormatCase{"std::write!(f, \"x = {} {self}\", 1).ok();",
                   capture("`write!(..., \\\"{}\\\", self)`", "\"x = {} {self}\"")},
        FormatCase{"if true { log::info!(r#\"{ self :>8}\"#); }",
                   capture("`info!(\\\"{:>8}\\\", self)`", "r#\"{ self :>8}\"#")},
        FormatCase{"let f = || panic!(\"{}\", format!(\"{self}\"));",
                   capture("`panic!(..., \\\"{}\\\", self)`", "\"{self}\"")},
        FormatCase{"println!(\"{:?} {{self}} {selfish} {0}\", self, 1);", ""},
        FormatCase{"println!(\"\\\\{{self}}\");", ""},
        FormatCase{"let _ = concat!(\"{self}\"); let _ = b\"{self}\"; let _ = \"{self}\";", ""},
        FormatCase{"let _ = r#stringify!(\"{self}\");", ""},
        FormatCase{"fn f(x: u8) { println!(\"{self}\"); } "
                   "macro_rules! m { () => { println!(\"{self}\") } }",
                   ""}));

TEST(PinnedDropError, ABlockThatIsNoImplementationGetsOnlyTheParsersError) {
  Expanded e = expand_pinned_drop("#[pinned_drop(foo)] fn drop(self: Pin<&mut Self>) {}");
  ASSERT_EQ(e.out.size(), e.error_size()) << e.text();
  EXPECT_NE(e.error(), "");
  EXPECT_EQ(e.error().find("unexpected argument"), std::string::npos) << e.error();
}

TEST(PinnedDropError, ThePlaceholderHasTheBlocksGenericsWithoutDefaultsAndItsWhereClause) {
  Expanded e = expand_pinned_drop(
      "#[pinned_drop(oops)] impl<'a, T: Clone = u8, const N: usize = 3> PinnedDrop for "
      "Foo<'a, T, N> where T: Send { fn drop(self: Pin<&mut Self>) { self.x(); } }");
  EXPECT_EQ(after_error(e),
            token_text("impl<'a, T: Clone, const N: usize> ::zarnik::__private::PinnedDrop for "
                       "Foo<'a, T, N> where T: Send { unsafe fn drop(self: "
                       "::zarnik::__private::Pin<&mut Self>) {} }"));
  for (uint32_t i = e.error_size(); i < e.out.size(); ++i) {
    std::string_view text = view(e.out.text_of(i));
    if (text == "impl" || text == "unsafe" || text == "zarnik" || text == "Pin") {
      EXPECT_EQ(e.out[i].span, kCallSite) << i << " " << text;
    }
    if (text == "Foo" || text == "Clone" || text == "Send") {
      EXPECT_EQ(e.span_text_of(i), text);
    }
  }
}

TEST(PinnedDropError, NoPlaceholderIsNeededWhenNothingWasWrong) {
  // A valid block's output is its expansion alone.
  Expanded e = expand_pinned_drop(block("impl PinnedDrop for Foo", kValidDrop));
  EXPECT_EQ(e.error(), "");
  EXPECT_EQ(e.text().find("compile_error"), std::string::npos);
}

// ---------------------------------------------------------------------------
// The rewritten block

struct ExpandCase {
  const char* source;
  const char* expected;
};

void PrintTo(const ExpandCase& c, std::ostream* os) { *os << c.source; }

class PinnedDropExpansion : public testing::TestWithParam<ExpandCase> {};

TEST_P(PinnedDropExpansion, IsTheTemplateTokenForToken) {
  Expanded e = expand_pinned_drop(GetParam().source);
  EXPECT_EQ(token_text(e.out), token_text(GetParam().expected));
  Result<syntax::Tree> again = syntax::parse(e.out, 0, e.out.size(), syntax::Entry::Impl);
  EXPECT_TRUE(again.ok()) << again.error().message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PinnedDropExpansion,
    testing::Values(
        ExpandCase{
            "#[pinned_drop] impl<T: Debug> PinnedDrop for Foo<T> { fn drop(self: Pin<&mut Self>) "
            "{ log(&self.x); } }",
            "#[doc(hidden)] impl<T: Debug> ::zarnik::__private::PinnedDrop for Foo<T> { unsafe fn "
            "drop(self: Pin<&mut Self>) { "
            "fn __drop_inner<T: Debug>(__self: Pin<&mut Foo<T>>) { fn __drop_inner() {} "
            "log(&__self.x); } __drop_inner(self); } }"},
        ExpandCase{
            "#[pinned_drop] impl<'a, T> PinnedDrop for Foo<'a, T> where T: Clone { fn "
            "drop(self: Pin<&mut Self>) {} }",
            "#[doc(hidden)] impl<'a, T> ::zarnik::__private::PinnedDrop for Foo<'a, T> where "
            "T: Clone { unsafe fn drop(self: Pin<&mut Self>) { "
            "fn __drop_inner<'a, T>(__self: Pin<&mut Foo<'a, T>>) where T: Clone { fn "
            "__drop_inner() {} } __drop_inner(self); } }"},
        ExpandCase{"#[pinned_drop] impl PinnedDrop for Foo { fn drop(mut self: Pin<&mut Self>) { "
                   "Self::cleanup(self); } }",
                   "#[doc(hidden)] impl ::zarnik::__private::PinnedDrop for Foo { unsafe fn "
                   "drop(self: Pin<&mut Self>) { "
                   "fn __drop_inner(mut __self: Pin<&mut Foo>) { fn __drop_inner() {} "
                   "<Foo>::cleanup(__self); } __drop_inner(self); } }"},
        ExpandCase{"#[pinned_drop] impl<T> PinnedDrop for Foo<T> { fn drop(self: "
                   "core::pin::Pin<&mut Self>) -> () { let this = self.project(); } }",
                   "#[doc(hidden)] impl<T> ::zarnik::__private::PinnedDrop for Foo<T> { unsafe fn "
                   "drop(self: core::pin::Pin<&mut Self>) -> () { "
                   "fn __drop_inner<T>(__self: core::pin::Pin<&mut Foo<T>>) -> () { fn "
                   "__drop_inner() {} let this = __self.project(); } __drop_inner(self); } }"},
        // The user's attributes: the block's before `#[doc(hidden)]`, the method's on
        // both functions, inner ones at the start of both bodies.
        ExpandCase{
            "#[pinned_drop] #[cfg(all())] impl PinnedDrop for Foo { #![allow(unused)] "
            "#[inline] fn drop(#[allow(unused_mut)] mut self: Pin<&'a mut Self>,) { "
            "#![allow(dead_code)] let x = 1; } }",
            "#[cfg(all())] #[doc(hidden)] impl ::zarnik::__private::PinnedDrop for Foo { "
            "#![allow(unused)] #[inline] unsafe fn drop(#[allow(unused_mut)] self: Pin<&'a "
            "mut Self>,) { #![allow(dead_code)] "
            "#[inline] fn __drop_inner(#[allow(unused_mut)] mut __self: Pin<&'a mut Foo>,) { "
            "#![allow(dead_code)] fn __drop_inner() {} let x = 1; } __drop_inner(self); } }"},
        // Lint expectations go to one function each: the method's and the body's to the
        // unsafe method, which the inner function is nested in, the receiver's to the
        // inner function's receiver.
        ExpandCase{"#[pinned_drop] impl PinnedDrop for Foo { #[expect(unused)] "
                   "#[cfg_attr(test, expect(dead_code))] #[inline] fn drop(#[expect(unused_mut)] "
                   "mut self: Pin<&mut Self>) { #![expect(unused_mut)] let x = 1; } }",
                   "#[doc(hidden)] impl ::zarnik::__private::PinnedDrop for Foo { "
                   "#[expect(unused)] #[cfg_attr(test, expect(dead_code))] #[inline] unsafe fn "
                   "drop(self: Pin<&mut Self>) { #![expect(unused_mut)] #[inline] fn "
                   "__drop_inner(#[expect(unused_mut)] mut __self: Pin<&mut Foo>) { fn "
                   "__drop_inner() {} let x = 1; } __drop_inner(self); } }"},
        // The block's where clause goes to the inner function with `Self` replaced, and
        // so do the method's own generics and where clause, after the block's (lifetimes
        // first), since the inner function cannot use the method's.
        ExpandCase{"#[pinned_drop] impl<T> PinnedDrop for Foo<T> where Self: Send { fn drop(self: "
                   "Pin<&mut Self>) {} }",
                   "#[doc(hidden)] impl<T> ::zarnik::__private::PinnedDrop for Foo<T> where Self: "
                   "Send { unsafe fn drop(self: Pin<&mut Self>) { "
                   "fn __drop_inner<T>(__self: Pin<&mut Foo<T>>) where Foo<T>: Send { fn "
                   "__drop_inner() {} } __drop_inner(self); } }"},
        ExpandCase{
            "#[pinned_drop] impl<'b, T> PinnedDrop for Foo<'b, T> where Self: Send { fn "
            "drop<'a>(self: Pin<&'a mut Self>) where 'b: 'a, Self: 'a {} }",
            "#[doc(hidden)] impl<'b, T> ::zarnik::__private::PinnedDrop for Foo<'b, T> where "
            "Self: Send { unsafe fn drop<'a>(self: Pin<&'a mut Self>) where 'b: 'a, Self: 'a "
            "{ "
            "fn __drop_inner<'b, 'a, T,>(__self: Pin<&'a mut Foo<'b, T>>) where Foo<'b, T>: Send, "
            "'b: 'a, Foo<'b, T>: 'a, { fn __drop_inner() {} } __drop_inner(self); } }"},
        // `unsafe` goes where Rust wants it: after `const`, before an ABI.
        ExpandCase{"#[pinned_drop] impl PinnedDrop for Foo { const extern \"C\" fn drop(self: "
                   "Pin<&mut Self>) {} }",
                   "#[doc(hidden)] impl ::zarnik::__private::PinnedDrop for Foo { const unsafe "
                   "extern \"C\" fn drop(self: Pin<&mut Self>) { "
                   "const extern \"C\" fn __drop_inner(__self: Pin<&mut Foo>) { fn __drop_inner() "
                   "{} } __drop_inner(self); } }"},
        // Raw names are the names: the compiler reads even `r#Self` and `r#self`,
        // which it refuses, as `Self` and `self`.
        ExpandCase{"#[pinned_drop] impl r#PinnedDrop for Foo { #[r#expect(unused)] fn "
                   "r#drop(r#self: r#Pin<&mut r#Self>) { r#Self::f(r#self); } }",
                   "#[doc(hidden)] impl ::zarnik::__private::PinnedDrop for Foo { "
                   "#[r#expect(unused)] unsafe fn r#drop(r#self: r#Pin<&mut r#Self>) { fn "
                   "__drop_inner(__self: r#Pin<&mut Foo>) { fn __drop_inner() {} "
                   "<Foo>::f(__self); } __drop_inner(r#self); } }"},
        ExpandCase{
            "#[pinned_drop] impl<T> PinnedDrop for a::Foo<T> { fn drop(self: Pin<&mut Self>) "
            "{ let Self { x, .. } = &*self; } }",
            "#[doc(hidden)] impl<T> ::zarnik::__private::PinnedDrop for a::Foo<T> { unsafe fn "
            "drop(self: Pin<&mut Self>) { "
            "fn __drop_inner<T>(__self: Pin<&mut a::Foo<T>>) { fn __drop_inner() {} let "
            "a::Foo::<T> { x, .. } = &*__self; } __drop_inner(self); } }"}));

// The spans of the rewritten block: the template's own tokens at the call
// site, the new trait path shown at the user's path, everything else as written.
TEST(PinnedDropExpansion, SpansFollowTheTemplate) {
  Expanded e = expand_pinned_drop(
      "#[pinned_drop] impl<T> PinnedDrop for Foo<T> { fn drop(mut self: Pin<&mut Self>) { "
      "self.go(); } }");
  const TokenBuffer& out = e.out;
  ASSERT_EQ(e.error(), "");
  uint32_t self_params = 0, calls = 0;
  std::vector<std::string_view> inner_fns;  // where each `fn __drop_inner` is shown
  for (uint32_t i = 0; i < out.size(); ++i) {
    std::string_view text = out[i].kind == TokenKind::Ident ? view(out.text_of(i)) : "";
    if (text == "doc" || text == "hidden" || text == "__drop_inner" || text == "unsafe") {
      EXPECT_EQ(out[i].span, kCallSite) << i << " " << text;
    }
    if (text == "fn" && out.is_ident(i + 1, "__drop_inner")) {
      inner_fns.push_back(out[i].span == kCallSite ? "call site" : e.span_text_of(i));
    }
    if (text == "zarnik" || text == "__private" || text == "PinnedDrop") {
      const DerivedSpan* d = e.spans.find_derived(out[i].span);
      ASSERT_NE(d, nullptr) << i;
      EXPECT_EQ(d->op, SpanOp::LocatedAt);
      EXPECT_EQ(d->a, kCallSite);
      EXPECT_EQ(e.span_text_of(i), "PinnedDrop");
    }
    if (text == "__self" && out.is_punct(i + 1, ':')) {
      ++self_params;
      EXPECT_EQ(e.span_text_of(i), "self");
      EXPECT_EQ(out[i + 1].span, kCallSite);
      EXPECT_EQ(e.span_text_of(i - 1), "mut");  // the receiver's own `mut`
    }
    if (text == "__self" && out.is_punct(i + 1, '.')) {
      EXPECT_EQ(e.span_text_of(i), "self");
    }
    if (text == "__drop_inner" && out.is_open(i + 1, Delimiter::Parenthesis) &&
        out.is_ident(i + 2, "self")) {
      ++calls;
      EXPECT_EQ(out[i + 1].span, kCallSite);
      EXPECT_NE(out[i + 2].origin, kNone);  // the receiver's `self` token itself
      EXPECT_EQ(out[i + 3].span, kCallSite);
      EXPECT_EQ(out[i + 4].span, kCallSite);  // `;`
    }
  }
  EXPECT_EQ(self_params, 1u);
  EXPECT_EQ(calls, 1u);
  // The inner function's `fn` is located at the name `drop`, so that clippy
  // takes the function for a macro's; its shadowing twin is at the call site.
  EXPECT_EQ(inner_fns, (std::vector<std::string_view>{"drop", "call site"}));
  // The whole trait path has one span.
  uint32_t for_token = 0;
  while (for_token < out.size() && !out.is_ident(for_token, "for")) ++for_token;
  ASSERT_GE(for_token, 9u);
  SpanId path_span = out[for_token - 1].span;  // `:: zarnik :: __private :: PinnedDrop`
  for (uint32_t i = for_token - 9; i < for_token; ++i) EXPECT_EQ(out[i].span, path_span) << i;
}

// ---------------------------------------------------------------------------
// Golden files: real bodies, printed with their spans

bool read_golden_input(const std::string& name, std::string& out) {
  std::string path = std::string(ZARNIK_GOLDEN_DIR) + "/pinned_drop/" + name + ".rs";
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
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
  static constexpr std::string_view kWords[] = {
      "if", "in",    "match", "return", "while", "let", "mut", "move", "else",
      "as", "where", "impl",  "unsafe", "dyn",   "ref", "for", "break"};
  for (std::string_view w : kWords) {
    if (s == w) return true;
  }
  return false;
}

std::string readable_text(const TokenBuffer& t, uint32_t begin, uint32_t end) {
  std::string s;
  auto punct = [&](uint32_t i, char c) { return i < t.size() && t.is_punct(i, c); };
  for (uint32_t i = begin; i < end; ++i) {
    const Token& c = t[i];
    if (i > begin) {
      const Token& p = t[i - 1];
      bool p_punct = p.kind == TokenKind::Punct;
      bool c_punct = c.kind == TokenKind::Punct;
      char pc = p_punct ? t.punct_of(i - 1) : '\0';
      bool space = true;
      if (p.kind == TokenKind::Open || c.kind == TokenKind::Close) space = false;
      if (p_punct && p.spacing == Spacing::Joint &&
          ((c_punct && token_text_glues(pc, t.punct_of(i))) ||
           (pc == '\'' && c.kind == TokenKind::Ident))) {
        space = false;
      }
      bool path_sep =
          c_punct && t.punct_of(i) == ':' && c.spacing == Spacing::Joint && punct(i + 1, ':');
      if (c_punct && !p_punct && !path_sep &&
          std::string_view(",;.?:").find(t.punct_of(i)) != std::string_view::npos) {
        space = false;
      }
      if (path_sep && p.kind == TokenKind::Ident && !golden_is_keyword(view(t.text_of(i - 1)))) {
        space = false;
      }
      // A macro's `!`.
      if (c_punct && t.punct_of(i) == '!' && p.kind == TokenKind::Ident && i + 1 < t.size() &&
          t[i + 1].kind == TokenKind::Open) {
        space = false;
      }
      // After `::`, after `#`, after a lone `.`.
      if (pc == ':' && i >= 2 && punct(i - 2, ':') && t[i - 2].spacing == Spacing::Joint)
        space = false;
      if (pc == '#' && !c_punct) space = false;
      if (pc == '.' && !c_punct && !(i >= 2 && punct(i - 2, '.'))) space = false;
      // A prefix `&`, `*` or `!`: after an opening delimiter, punctuation or a keyword.
      if ((pc == '&' || pc == '*' || pc == '!') && !c_punct && i >= 2) {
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
        space = false;
      }
      if (space) s += ' ';
    }
    switch (c.kind) {
      case TokenKind::Open:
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
  uint32_t from = 0;
  auto emit = [&](uint32_t to) {
    if (from < to) {
      size_t indent = 0;
      for (Delimiter d : open) indent += d == Delimiter::Brace ? 4 : 0;
      s += std::string(indent, ' ') + readable_text(t, from, to) + "\n";
    }
    from = to;
  };
  for (uint32_t i = 0; i < t.size(); ++i) {
    const Token& tok = t[i];
    if (tok.kind == TokenKind::Open) {
      if (tok.delimiter == Delimiter::Brace && tok.partner == i + 1) {
        ++i;  // `{}` stays on its line, and ends it unless punctuation follows
        if (i + 1 < t.size() && t[i + 1].kind != TokenKind::Punct &&
            t[i + 1].kind != TokenKind::Close) {
          emit(i + 1);
        }
        continue;
      }
      if (tok.delimiter == Delimiter::Brace) emit(i + 1);
      open.push_back(tok.delimiter);
    } else if (tok.kind == TokenKind::Close) {
      if (tok.delimiter == Delimiter::Brace) emit(i);
      open.pop_back();
      if (tok.delimiter == Delimiter::Brace) {
        uint32_t end = i + 1;
        if (t.is_punct(end, ';') || t.is_punct(end, ',')) ++end;
        emit(end);
        i = end - 1;
      }
    } else if (t.is_punct(i, ';') && (open.empty() || open.back() == Delimiter::Brace)) {
      emit(i + 1);
    }
  }
  emit(t.size());
  return s;
}

// Where each token's span points: `~` the call site, `=` the token's own
// text where the user wrote it, or the text it is shown at.
std::string span_label(const Expanded& e, uint32_t i) {
  const Token& tok = e.out[i];
  if (tok.span == kCallSite) return "~";
  std::string shown(span_text(e.lexed, e.spans, tok.span));
  const DerivedSpan* d = e.spans.find_derived(tok.span);
  if (d != nullptr) {
    const char* how = d->op == SpanOp::LocatedAt    ? "located at"
                      : d->op == SpanOp::ResolvedAt ? "resolved at"
                                                    : "joined at";
    return std::string(how) + " `" + shown + "`" +
           (d->a == kCallSite ? " (call-site resolution)" : "");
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

std::string dump_with_spans(const Expanded& e) {
  std::string s = pretty(e.out) + "\nspans:\n";
  uint32_t from = 0;
  for (uint32_t i = 1; i <= e.out.size(); ++i) {
    if (i < e.out.size() && span_label(e, i) == span_label(e, from)) continue;
    s += span_label(e, from) + "\t" + readable_text(e.out, from, i) + "\n";
    from = i;
  }
  return s;
}

class PinnedDropGolden : public testing::TestWithParam<const char*> {};

TEST_P(PinnedDropGolden, MatchesTheGoldenFile) {
  std::string name = GetParam(), source;
  ASSERT_TRUE(read_golden_input(name, source)) << name;
  Expanded e = expand_pinned_drop(source);
  ASSERT_EQ(e.error(), "");
  Result<syntax::Tree> again = syntax::parse(e.out, 0, e.out.size(), syntax::Entry::Impl);
  EXPECT_TRUE(again.ok()) << again.error().message;
  GoldenCheck check = check_golden("pinned_drop/" + name + ".expanded", dump_with_spans(e));
  EXPECT_TRUE(check.ok) << check.message;
}

INSTANTIATE_TEST_SUITE_P(Bodies, PinnedDropGolden,
                         testing::Values("log_field", "logging", "drain_fields",
                                         "enum_projection", "early_return", "nested_items",
                                         "self_paths"));

}  // namespace
}  // namespace zarnik::test
