// Nesting through the handlers: every recursive form the compiler accepts at
// 700 levels expands, and 1,000,000 levels answer "nesting is too deep"
// without overflowing the stack, also on a thread with a small stack (the
// compiler may call a macro on any thread).
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstring>
#include <string>

#include "support/expand.h"

namespace zarnik::test {
namespace {

enum class Via { Derive, PinnedDrop };

// A form nested `depth` times: `open` repeated, `middle`, `close` repeated,
// placed in a field type (Derive) or in a drop body (PinnedDrop).
struct Form {
  const char* name;
  Via via;
  const char* open;
  const char* middle;
  const char* close;
  const char* before = "";  // around the nest, in the body or the type
  const char* after = "";

  std::string source(int depth) const {
    std::string nest = before;
    nest.reserve(static_cast<size_t>(depth) * (strlen(open) + strlen(close)) + 64);
    for (int i = 0; i < depth; ++i) nest += open;
    nest += middle;
    for (int i = 0; i < depth; ++i) nest += close;
    nest += after;
    if (via == Via::Derive) return "#[pin(__private())] struct S { #[pin] f: " + nest + " }";
    return "#[pinned_drop] impl PinnedDrop for S { fn drop(self: Pin<&mut Self>) { " + nest +
           " } }";
  }
};

void PrintTo(const Form& f, std::ostream* os) { *os << f.name; }

Expanded expand(const Form& f, int depth) {
  std::string source = f.source(depth);
  return f.via == Via::Derive ? expand_derive(source) : expand_pinned_drop(source);
}

const Form kForms[] = {
    // Field types.
    {"type_parens", Via::Derive, "(", "u8", ")"},
    {"type_slices", Via::Derive, "[", "u8", "]"},
    {"type_arrays", Via::Derive, "[", "u8", "; 1]"},
    {"type_refs", Via::Derive, "&'static ", "u8", ""},
    {"type_pointers", Via::Derive, "*const ", "u8", ""},
    {"type_tuples", Via::Derive, "(u8, ", "u8", ")"},
    {"generic_args", Via::Derive, "Vec<", "u8", ">"},
    {"fn_pointers", Via::Derive, "fn() -> ", "u8", ""},
    {"fn_sugar", Via::Derive, "Box<dyn Fn(", "", ")>"},
    {"qualified_paths", Via::Derive, "<", "u8", " as Tr>::A"},
    {"array_length_blocks", Via::Derive, "{", "1", "}", "[u8; ", "]"},
    // Drop bodies.
    {"blocks", Via::PinnedDrop, "{", "", "}"},
    {"unsafe_blocks", Via::PinnedDrop, "unsafe {", "", "}"},
    {"expr_parens", Via::PinnedDrop, "(", "1", ")", "let _ = ", ";"},
    {"expr_arrays", Via::PinnedDrop, "[", "1", "]", "let _ = ", ";"},
    {"expr_not", Via::PinnedDrop, "!", "true", "", "let _ = ", ";"},
    {"expr_neg", Via::PinnedDrop, "- ", "1", "", "let _ = ", ";"},
    {"expr_refs", Via::PinnedDrop, "& ", "1", "", "let _ = ", ";"},
    {"closures", Via::PinnedDrop, "|| ", "1", "", "let _ = ", ";"},
    {"calls", Via::PinnedDrop, "f(", "1", ")", "let _ = ", ";"},
    {"ifs", Via::PinnedDrop, "if true {", "", "}"},
    {"matches", Via::PinnedDrop, "match 1 { _ => ", "1", " }", "let _ = ", ";"},
    {"pattern_parens", Via::PinnedDrop, "(", "x", ")", "let ", " = 1;"},
    {"pattern_refs", Via::PinnedDrop, "& ", "x", "", "let ", " = 1;"},
    {"pattern_tuples", Via::PinnedDrop, "(_, ", "x", ")", "let ", " = 1;"},
    {"body_types", Via::PinnedDrop, "Vec<", "u8", ">", "let _: ", ";"},
    {"nested_fns", Via::PinnedDrop, "fn f() {", "", "}"},
    {"nested_modules", Via::PinnedDrop, "mod m {", "", "}"},
    {"nested_impls", Via::PinnedDrop, "impl S { fn f() {", "", "} }"},
};

class Nesting : public testing::TestWithParam<Form> {};

// As deep as rustc goes, and some way past it.
TEST_P(Nesting, ExpandsAtTheCompilersDepth) {
  for (int depth : {700, 1000}) {
    Expanded e = expand(GetParam(), depth);
    EXPECT_EQ(e.error(), "") << depth << " levels";
    EXPECT_GT(e.out.size(), static_cast<uint32_t>(depth)) << depth << " levels";
  }
}

TEST_P(Nesting, AMillionLevelsAreANestingError) {
  Expanded e = expand(GetParam(), 1000000);
  EXPECT_NE(e.error().find("nesting is too deep"), std::string::npos) << e.error();
}

INSTANTIATE_TEST_SUITE_P(Forms, Nesting, testing::ValuesIn(kForms),
                         [](const testing::TestParamInfo<Form>& info) {
                           return std::string(info.param.name);
                         });

// The same on a thread of 256 KiB: the handlers run on a stack of the
// engine's own, whatever the caller's.
TEST(Nesting, ASmallThreadStackMakesNoDifference) {
  struct Outcome {
    std::string failures;
  } outcome;
  auto body = [](void* raw) -> void* {
    Outcome& o = *static_cast<Outcome*>(raw);
    for (const Form& f : kForms) {
      if (expand(f, 700).error() != "") o.failures += std::string(f.name) + " at 700; ";
      if (expand(f, 1000000).error().find("nesting is too deep") == std::string::npos) {
        o.failures += std::string(f.name) + " at 1000000; ";
      }
    }
    return nullptr;
  };
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, size_t{256} << 10), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, body, &outcome), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_EQ(outcome.failures, "");
}

}  // namespace
}  // namespace zarnik::test
