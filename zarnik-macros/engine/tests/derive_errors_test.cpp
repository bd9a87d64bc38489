// The derive's own diagnostics: item kinds, shapes without fields, enum
// discriminants, `#[pin]` in the wrong place, packed representations, and
// their order of precedence.
#include <gtest/gtest.h>

#include <string>

#include "derive_support.h"

namespace zarnik::test {
namespace {

// Hands items to the derive in the form the attribute macro leaves them, with
// `#[pin(__private(...))]` in place, and checks what it reports. Three tables share one test that
// compares the message together with the underlined source, so a wrong position fails as surely as
// a wrong message. Rows with two faults fix the order of the checks, since just one diagnostic is
// expected. Repeated names are tested apart, because there the expected output is no tokens at
// all.
struct ErrorCase {
  const char* source;    // the item as the derive receives it
  const char* expected;  // "ok" or the diagnostic with «underlined» text
};

class DeriveError : public testing::TestWithParam<ErrorCase> {};

// The expected string is the message, a colon and the whole input with the reported range in «»,
// which pins both ends of the range. Input that is accepted gives "ok".
TEST_P(DeriveError, ReportsAtTheOffendingTokens) {
  EXPECT_EQ(underlined_error(expand_derive(GetParam().source)), GetParam().expected);
}

// The underlined part depends on the shape: the name for `struct S;`, which has no body, the empty
// group for `S {}` and `S()`, and the full variant list, trailing comma included, for an enum
// without fields. A discriminant is underlined without its `=`. Variants are judged in order, so
// `#[pin] A, B = 1` reports the pin and `A = 1, #[pin] B(u8)` the discriminant; that no variant
// has a field is reported only when neither fault is found.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DeriveError,
    testing::Values(
        ErrorCase{"#[pin(__private())] union U { a: u8 }",
                  "#[zarnik] attribute may only be used on structs or enums: "
                  "«#[pin(__private())] union U { a: u8 }»"},
        ErrorCase{"#[pin(__private())] fn f() {}",
                  "#[zarnik] attribute may only be used on structs or enums: "
                  "«#[pin(__private())] fn f() {}»"},
        // The item kind comes before the arguments.
        ErrorCase{"union U { a: u8 }",
                  "#[zarnik] attribute may only be used on structs or enums: «union U { a: u8 }»"},
        ErrorCase{"#[pin(__private())] struct S;",
                  "#[zarnik] attribute may not be used on structs with zero fields: "
                  "#[pin(__private())] struct «S»;"},
        ErrorCase{"#[pin(__private())] struct S {}",
                  "#[zarnik] attribute may not be used on structs with zero fields: "
                  "#[pin(__private())] struct S «{}»"},
        ErrorCase{"#[pin(__private())] struct S();",
                  "#[zarnik] attribute may not be used on structs with zero fields: "
                  "#[pin(__private())] struct S«()»;"},
        ErrorCase{"#[pin(__private())] enum E {}",
                  "#[zarnik] attribute may not be used on enums without variants: "
                  "#[pin(__private())] enum E «{}»"},
        ErrorCase{"#[pin(__private())] enum E { A, B {}, C() }",
                  "#[zarnik] attribute may not be used on enums with zero fields: "
                  "#[pin(__private())] enum E { «A, B {}, C()» }"},
        ErrorCase{"#[pin(__private())] enum E { A, B, }",
                  "#[zarnik] attribute may not be used on enums with zero fields: "
                  "#[pin(__private())] enum E { «A, B,» }"},
        ErrorCase{"#[pin(__private())] enum E { A(u8), B = 2 }",
                  "#[zarnik] attribute may not be used on enums with discriminants: "
                  "#[pin(__private())] enum E { A(u8), B = «2» }"},
        ErrorCase{"#[pin(__private())] enum E { A = 1 + 1, B }",
                  "#[zarnik] attribute may not be used on enums with discriminants: "
                  "#[pin(__private())] enum E { A = «1 + 1», B }"},
        ErrorCase{"#[pin(__private())] enum E { #[pin] A(u8) }",
                  "#[pin] attribute may only be used on fields of structs or variants: "
                  "#[pin(__private())] enum E { «#[pin]» A(u8) }"},
        // An earlier variant's problem wins; "zero fields" comes last.
        ErrorCase{"#[pin(__private())] enum E { #[pin] A, B = 1 }",
                  "#[pin] attribute may only be used on fields of structs or variants: "
                  "#[pin(__private())] enum E { «#[pin]» A, B = 1 }"},
        ErrorCase{"#[pin(__private())] enum E { A, B = 1 }",
                  "#[zarnik] attribute may not be used on enums with discriminants: "
                  "#[pin(__private())] enum E { A, B = «1» }"},
        ErrorCase{"#[pin(__private())] enum E { A = 1, #[pin] B(u8) }",
                  "#[zarnik] attribute may not be used on enums with discriminants: "
                  "#[pin(__private())] enum E { A = «1», #[pin] B(u8) }"}));

// A duplicate is underlined as a whole attribute, and it is the later one, even with a `#[doc]`
// between the two. A wrong form is underlined only at the token after `pin`, the `(` or the `=`.
// The path `my::pin` has two segments, so it does not make the `#[pin]` beside it a duplicate.
INSTANTIATE_TEST_SUITE_P(
    FieldPins, DeriveError,
    testing::Values(
        ErrorCase{"#[pin(__private())] struct S { #[pin] #[pin] a: u8 }",
                  "duplicate #[pin] attribute: #[pin(__private())] struct S { #[pin] «#[pin]» a: "
                  "u8 }"},
        ErrorCase{"#[pin(__private())] struct S(u8, #[pin(foo)] u8);",
                  "unexpected token in attribute: #[pin(__private())] struct S(u8, #[pin«(»foo)] "
                  "u8);"},
        ErrorCase{"#[pin(__private())] struct S { #[pin = 1] a: u8 }",
                  "unexpected token in attribute: #[pin(__private())] struct S { #[pin «=» 1] a: "
                  "u8 }"},
        ErrorCase{"#[pin(__private())] enum E { A(u8), B { #[pin] #[doc = \"x\"] #[pin] b: u8 } }",
                  "duplicate #[pin] attribute: #[pin(__private())] enum E { A(u8), B { #[pin] "
                  "#[doc = \"x\"] «#[pin]» b: u8 } }"},
        // Other attributes named pin are not ours.
        ErrorCase{"#[pin(__private())] struct S { #[my::pin] #[pin] a: u8 }", "ok"}));

// Only the offending entry of the list is underlined, with its argument or value: `packed(2)` in
// `#[repr(packed(2))]`. The item kind is tested before the form of the entry, so `packed = 2` gets
// the name-value message on a struct but the "struct or union" message on an enum. The `repr`
// lists are read in source order, which is why the broken `C +` is reported although a valid
// `packed` follows it.
INSTANTIATE_TEST_SUITE_P(
    Packed, DeriveError,
    testing::Values(
        ErrorCase{"#[repr(C, packed)] #[pin(__private())] struct S { a: u8 }",
                  "#[zarnik] attribute may not be used on #[repr(packed)] types: #[repr(C, "
                  "«packed»)] #[pin(__private())] struct S { a: u8 }"},
        ErrorCase{"#[repr(C)] #[repr(packed(2))] #[pin(__private())] struct S { a: u8 }",
                  "#[zarnik] attribute may not be used on #[repr(packed)] types: #[repr(C)] "
                  "#[repr(«packed(2)»)] #[pin(__private())] struct S { a: u8 }"},
        ErrorCase{"#[r#repr(r#packed)] #[pin(__private())] struct S { a: u8 }",
                  "#[zarnik] attribute may not be used on #[repr(packed)] types: #[r#repr("
                  "«r#packed»)] #[pin(__private())] struct S { a: u8 }"},
        ErrorCase{"#[repr(packed = 2)] #[pin(__private())] struct S { a: u8 }",
                  "#[repr(packed)] attribute should not be name-value pair: #[repr(«packed = "
                  "2»)] #[pin(__private())] struct S { a: u8 }"},
        ErrorCase{"#[repr(packed)] #[pin(__private())] enum E { A(u8) }",
                  "#[repr(packed)] attribute should be applied to a struct or union: "
                  "#[repr(«packed»)] #[pin(__private())] enum E { A(u8) }"},
        ErrorCase{"#[repr(packed = 2)] #[pin(__private())] enum E { A(u8) }",
                  "#[repr(packed)] attribute should be applied to a struct or union: "
                  "#[repr(«packed = 2»)] #[pin(__private())] enum E { A(u8) }"},
        // The packed check runs before the shape checks.
        ErrorCase{"#[repr(packed)] #[pin(__private())] struct S;",
                  "#[zarnik] attribute may not be used on #[repr(packed)] types: "
                  "#[repr(«packed»)] #[pin(__private())] struct S;"},
        ErrorCase{"#[repr(packed)] #[pin(__private())] enum E {}",
                  "#[repr(packed)] attribute should be applied to a struct or union: "
                  "#[repr(«packed»)] #[pin(__private())] enum E {}"},
        // A list that does not parse is reported even before a later packed.
        ErrorCase{"#[repr(C +)] #[repr(packed)] #[pin(__private())] struct S { a: u8 }",
                  "expected `,`: #[repr(C «+»)] #[repr(packed)] #[pin(__private())] struct S { "
                  "a: u8 }"},
        ErrorCase{"#[repr(C)] #[repr(align(8))] #[repr(C,)] #[pin(__private())] struct S { a: u8 }",
                  "ok"},
        ErrorCase{"#[repr(u8)] #[pin(__private())] enum E { A(u8) }", "ok"},
        // Only the top level of the list counts, and only `repr` lists.
        ErrorCase{"#[repr(align(packed))] #[repr] #[repr = \"packed\"] #[my::repr(packed)] "
                  "#[pin(__private())] struct S { a: u8 }",
                  "ok"},
        ErrorCase{"#[cfg_attr(all(), repr(packed))] #[pin(__private())] struct S { a: u8 }", "ok"},
        // A bare `project_replace` on an enum is reported before anything else.
        ErrorCase{"#[repr(packed)] #[pin(__private(project_replace))] enum E {}",
                  "`project_replace` argument requires a value when used on enums: "
                  "#[repr(packed)] #[pin(__private(«project_replace»))] enum E {}"},
        ErrorCase{"#[pin(__private(project_replace = O))] enum E { A(u8) }", "ok"}));

// A name declared twice is the compiler's error at the item; the derive adds
// nothing, not even its own diagnostics about the arguments.
struct DuplicateCase {
  // Only the item itself; the test puts the attribute in front of it.
  const char* source;
  // True when the derive must emit nothing. False asks only for some output, whether generated
  // items or a diagnostic.
  bool duplicate;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of `DuplicateCase`. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.source; }

class DuplicateNames : public testing::TestWithParam<DuplicateCase> {};

TEST_P(DuplicateNames, LeaveTheErrorToTheCompiler) {
  // `project_replace` is repeated on purpose: it gives the derive an argument fault to report, so
  // an empty output shows that the name check silences that as well.
  Expanded e = expand_derive(std::string("#[pin(__private(project_replace, project_replace))] ") +
                             GetParam().source);
  EXPECT_EQ(e.out.size() == 0, GetParam().duplicate) << e.text();
}

// `r#a` and `a` are the same name, while `a` and `a_` are not. Variant names clash whatever their
// shapes, as `A(u8)` and `A { x: u8 }` do, but field names are compared only within one variant.
// Tuple fields have no names to repeat.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateNames,
    testing::Values(DuplicateCase{"struct S { a: u8, #[pin] a: u8 }", true},
                    DuplicateCase{"struct S { r#a: u8, a: u8 }", true},
                    DuplicateCase{"enum E { A { x: u8, y: u8, x: u16 } }", true},
                    DuplicateCase{"enum E { A(u8), B, A { x: u8 } }", true},
                    // Variants may repeat each other's field names.
                    DuplicateCase{"enum E { A { x: u8 }, B { x: u8 } }", false},
                    DuplicateCase{"struct S { a: u8, a_: u8, r#b: u8 }", false},
                    DuplicateCase{"struct S(u8, u8);", false}));

// Many names, so that the set holding them fills and its probes collide: a
// repeat is found wherever it is, and distinct names are never taken for one.
TEST(DuplicateNames, AreFoundAmongManyFields) {
  std::string fields;
  // Each field ends in a comma, so the list can be closed at once or take one more field.
  for (int k = 0; k < 3000; ++k) fields += "f" + std::to_string(k) + ": u8, ";
  // The brace stays open; each call below supplies its own ending.
  const std::string item = "#[pin(__private())] struct S { " + fields;
  // The control: 3000 distinct names must give output, or the empty results below would prove
  // nothing about repeats.
  EXPECT_NE(expand_derive(item + "}").out.size(), 0u);
  // Repeats a name from the middle of the list, in raw spelling, so the match must ignore the `r#`
  // here too.
  EXPECT_EQ(expand_derive(item + "r#f1234: u8 }").out.size(), 0u);
  // Pairs the last field with the very first, the widest gap in the list. The types differ, `u16`
  // against `u8`, because only the name decides.
  EXPECT_EQ(expand_derive(item + "f0: u16 }").out.size(), 0u);
}

}  // namespace
}  // namespace zarnik::test
