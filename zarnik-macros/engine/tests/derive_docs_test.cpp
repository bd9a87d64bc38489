// The doc text of the generated `Unpin` implementation: when the type is
// `Unpin`, naming each pinned field type once, as it is written; only for an
// item with a visibility.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expand.h"
#include "support/std_text.h"

namespace zarnik::test {
namespace {

// The literals of the output's `doc = "..."` attributes, in order.
std::vector<std::string> doc_literals(const TokenBuffer& out) {
  std::vector<std::string> docs;
  for (uint32_t i = 0; i + 2 < out.size(); ++i) {
    if (out[i].kind == TokenKind::Ident && out.text_of(i) == "doc" && out.is_punct(i + 1, '=')) {
      docs.emplace_back(view(out.text_of(i + 2)));
    }
  }
  return docs;
}

struct DocCase {
  const char* source;    // the item as the derive receives it
  const char* expected;  // the last doc literal, the `Unpin` impl's; "" for none at all
};

class UnpinDoc : public testing::TestWithParam<DocCase> {};

TEST_P(UnpinDoc, SaysWhenTheTypeIsUnpin) {
  Expanded e = expand_derive(GetParam().source);
  ASSERT_EQ(e.error(), "");
  std::vector<std::string> docs = doc_literals(e.out);
  EXPECT_EQ(docs.empty() ? "" : docs.back(), GetParam().expected) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnpinDoc,
    testing::Values(
        DocCase{"#[pin(__private())] pub struct S<T, U> { #[pin] a: T, #[pin] b: U, c: u8 }",
                R"("`S<T, U>` is `Unpin` when `T` and `U` are.")"},
        // A type named twice is named once, in field order.
        DocCase{"#[pin(__private())] pub struct S<A, B> "
                "{ #[pin] a: A, #[pin] b: Vec<B>, #[pin] c: A, #[pin] d: &'static str }",
                R"("`S<A, B>` is `Unpin` when `A`, `Vec<B>` and `&'static str` are.")"},
        DocCase{"#[pin(__private())] pub(crate) struct S<T> { a: T }",
                R"("`S<T>` is always `Unpin`: it has no pinned field.")"},
        DocCase{"#[pin(__private(project = P))] pub enum E<'a, T> "
                "{ A(#[pin] T), B { #[pin] x: core::marker::PhantomPinned, y: &'a u8 }, C }",
                R"("`E<'a, T>` is `Unpin` when `T` and `core::marker::PhantomPinned` are.")"},
        // Types print as they are written, quotes escaped.
        DocCase{"#[pin(__private())] pub struct S "
                "{ #[pin] f: Box<dyn for<'a> Fn(&'a u8) -> Vec<Vec<u8>>>, #[pin] t: Tag<\"q\"> }",
                R"("`S` is `Unpin` when `Box<dyn for<'a> Fn(&'a u8) -> Vec<Vec<u8>>>` and )"
                R"(`Tag<\"q\">` are.")"},
        DocCase{"#[pin(__private(UnsafeUnpin))] pub struct S<T> { #[pin] a: T }",
                R"("`S<T>` is `Unpin` where its `UnsafeUnpin` implementation applies.")"},
        // A private item's generated items have no doc text.
        DocCase{"#[pin(__private(project = P, project_replace))] struct S<T> { #[pin] a: T }",
                ""}));

}  // namespace
}  // namespace zarnik::test
