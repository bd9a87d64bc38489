// The parser on types, bounds, paths and generic arguments: the shape of
// the tree for every type form, and the errors of malformed types.
#include <gtest/gtest.h>

#include <string>

#include "support/tree_dump.h"

namespace zarnik::test {
namespace {

using syntax::Entry;

// Feeds type sources to the parser and compares the resulting tree, dumped as nested parentheses,
// with an expected string. The TypeShape rows are split into four suites that share one test body,
// so a further type form needs only a new row. The macros build the recurring subtrees, and
// adjacent string literals join them into the full dump at compile time. The TypeError rows take
// sources that must fail and compare the rendered error text instead of a tree. A where predicate
// has its own test, because it enters the parser through another Entry.
struct TypeCase {
  const char* source;
  // Compared byte for byte, so one space between siblings matters. The dump shows no token text:
  // `u8` and `Self` expect the same string, and `*const T` and `*mut T` would not differ either.
  const char* expected;  // dump_tree of the type
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// TypeCase. A failing row is then shown by its source and not by the struct's raw contents.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.source; }

class TypeShape : public testing::TestWithParam<TypeCase> {};

TEST_P(TypeShape, ParsesToTheExpectedTree) {
  Parsed parsed = parse_text(GetParam().source, Entry::Type);
  // Must stop the test here, since the lines below take the value of the tree.
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(dump_tree(parsed.tree.value()), GetParam().expected);
  // The dump carries no token positions, so this second check covers them: it gets the whole token
  // range of the source and must answer with an empty string.
  EXPECT_EQ(check_tree_shape(parsed.tree.value(), 0, parsed.lexed->tokens.size()), "");
}

// A type that is one plain name, such as `u8`, `T` or `Self`. These are macros and not constants
// because only literals can be joined by writing them side by side.
#define TY "(PathType (Path (PathSegment (Name))))"
// The same one-name path without the type around it, as found in a trait bound, a macro call, an
// attribute or a path expression.
#define PATH1 "(Path (PathSegment (Name)))"
// Modifiers and parentheses leave no node, so `?Sized`, `~const Tr` and `(Other)` all expect
// exactly this string.
#define BOUND "(TypeBound " PATH1 ")"
// `x` must be string literals, with the spaces between several arguments written inside it. An
// empty list cannot use this macro: `ARGS("")` would give `(GenericArgs )` with a stray space, so
// the `A<>` row spells the node out.
#define ARGS(x) "(GenericArgs " x ")"

// The comma separates a tuple from parentheses: `(u8)` is a ParenType, `(u8,)` a TupleType with
// one child, and the trailing comma of `(u8, T,)` adds no child. An array length is an expression,
// so `4` becomes a LiteralExpr and `N` a PathExpr. Macro arguments stay unparsed: `(a b)` and `[]`
// both dump as a bare DelimArgs.
INSTANTIATE_TEST_SUITE_P(
    Simple, TypeShape,
    testing::Values(
        TypeCase{"u8", TY},
        TypeCase{"::std::Vec", "(PathType (Path (PathSegment (Name)) (PathSegment (Name))))"},
        TypeCase{"&'a mut T", "(RefType (Lifetime) " TY ")"},
        // `&&` is two tokens, two references.
        TypeCase{"&&T", "(RefType (RefType " TY "))"},
        TypeCase{"&'static str", "(RefType (Lifetime) " TY ")"},
        TypeCase{"*const T", "(PtrType " TY ")"},
        TypeCase{"*mut [u8]", "(PtrType (SliceType " TY "))"},
        TypeCase{"[u8; 4]", "(ArrayType " TY " (LiteralExpr))"},
        TypeCase{"[u8; N]", "(ArrayType " TY " (PathExpr " PATH1 "))"},
        TypeCase{"()", "(TupleType)"}, TypeCase{"(u8,)", "(TupleType " TY ")"},
        TypeCase{"(u8)", "(ParenType " TY ")"}, TypeCase{"(u8, T,)", "(TupleType " TY " " TY ")"},
        TypeCase{"!", "(NeverType)"}, TypeCase{"_", "(InferType)"}, TypeCase{"Self", TY},
        TypeCase{"self::A", "(PathType (Path (PathSegment (Name)) (PathSegment (Name))))"},
        TypeCase{"m!(a b)", "(MacroType (MacroCall " PATH1 " (DelimArgs)))"},
        TypeCase{"a::m![]",
                 "(MacroType (MacroCall (Path (PathSegment (Name)) (PathSegment "
                 "(Name))) (DelimArgs)))"}));

// A Param holds just a type when it is unnamed, a pattern before the type when it is named, and
// nothing for `...`. `unsafe` leaves no trace in the dump, while `extern` gives an Abi node even
// without a string. The arguments of `Fn(A, B)` differ from those of `fn(u8)`: they sit directly
// in ParenArgs, with no Param around them.
INSTANTIATE_TEST_SUITE_P(
    FnPointers, TypeShape,
    testing::Values(
        TypeCase{"fn()", "(FnPtrType (ParamList))"},
        TypeCase{"fn(u8) -> u8", "(FnPtrType (ParamList (Param " TY ")) (RetType " TY "))"},
        TypeCase{"for<'a> unsafe extern \"C\" fn(x: &'a u8, _: u8, ...) -> !",
                 "(FnPtrType (ForBinder (GenericParams (LifetimeParam (Lifetime)))) (Abi) "
                 "(ParamList (Param (IdentPat (Name)) (RefType (Lifetime) " TY ")) "
                 "(Param (WildcardPat) " TY ") (Param)) (RetType (NeverType)))"},
        TypeCase{"extern fn(#[a] u8)",
                 "(FnPtrType (Abi) (ParamList (Param (Attr " PATH1 ") " TY ")))"},
        // `-> C` takes no bounds: `+ Send` is the next bound of the `dyn`.
        TypeCase{"Box<dyn Fn(A, B) -> C + Send>",
                 "(PathType (Path (PathSegment (Name) " ARGS(
                     "(TypeArg (TraitObjectType (TypeBoundList (TypeBound (Path (PathSegment "
                     "(Name) (ParenArgs " TY " " TY " (RetType " TY "))))) " BOUND ")))") ")))"}));

// A bound list gives the same tree with or without `dyn`, as the two `for<'a>` rows show. The
// trailing `+` of the long `impl` row is accepted and adds no bound. In `(Trait) + Send` the `+`
// turns the parenthesized type into a bound and its parentheses vanish, whereas `(u8)` alone keeps
// its ParenType. `dyn` is a plain name when no bound follows it.
INSTANTIATE_TEST_SUITE_P(
    Bounds, TypeShape,
    testing::Values(
        TypeCase{"dyn A + 'a + Send",
                 "(TraitObjectType (TypeBoundList " BOUND " (TypeBound (Lifetime)) " BOUND "))"},
        TypeCase{"dyn for<'a> Fn(&'a u8)",
                 "(TraitObjectType (TypeBoundList (TypeBound (ForBinder (GenericParams "
                 "(LifetimeParam (Lifetime)))) (Path (PathSegment (Name) (ParenArgs (RefType "
                 "(Lifetime) " TY ")))))))"},
        TypeCase{"for<'a> Fn(&'a T)",
                 "(TraitObjectType (TypeBoundList (TypeBound (ForBinder (GenericParams "
                 "(LifetimeParam (Lifetime)))) (Path (PathSegment (Name) (ParenArgs (RefType "
                 "(Lifetime) " TY ")))))))"},
        TypeCase{"impl Trait + use<'a, T, Self>",
                 "(ImplTraitType (TypeBoundList " BOUND " (UseBound (Lifetime) (Name) (Name))))"},
        TypeCase{"impl ?Sized + ~const Tr + const Tr + async Fn() + (Other) + (?Sized) + 'a +",
                 "(ImplTraitType (TypeBoundList " BOUND " " BOUND " " BOUND
                 " (TypeBound (Path (PathSegment (Name) (ParenArgs)))) " BOUND " " BOUND
                 " (TypeBound (Lifetime))))"},
        // The 2015 trait object without `dyn`.
        TypeCase{"Trait + Send", "(TraitObjectType (TypeBoundList " BOUND " " BOUND "))"},
        TypeCase{"(Trait) + Send", "(TraitObjectType (TypeBoundList " BOUND " " BOUND "))"},
        TypeCase{"&dyn Tr", "(RefType (TraitObjectType (TypeBoundList " BOUND ")))"},
        TypeCase{"dyn 'a + ?Sized",
                 "(TraitObjectType (TypeBoundList (TypeBound (Lifetime)) " BOUND "))"},
        // Edition 2015 names a type or a module `dyn`.
        TypeCase{"dyn", TY},
        TypeCase{"dyn::Tr", "(PathType (Path (PathSegment (Name)) (PathSegment (Name))))"},
        TypeCase{"Box<dyn>", "(PathType (Path (PathSegment (Name) " ARGS("(TypeArg " TY ")") ")))"},
        TypeCase{"&(dyn A + B)",
                 "(RefType (ParenType (TraitObjectType (TypeBoundList " BOUND " " BOUND "))))"},
        TypeCase{"&impl Tr", "(RefType (ImplTraitType (TypeBoundList " BOUND ")))"}));

// A lone `N` is a TypeArg, since syntax cannot tell a constant from a type; literals, `-1` and
// braced blocks are ConstArgs. An argument is a constraint only if `=` or `:` follows the name and
// its own arguments: `Item<'a> = T` is one, `B<C>` and `D::E` are not. `Vec::<u8>` dumps like
// `Vec<u8>`. QualifiedSelf holds the self type and, if present, the trait path; what follows its
// `>` is a separate Path.
INSTANTIATE_TEST_SUITE_P(
    GenericArgs, TypeShape,
    testing::Values(
        TypeCase{"a<'a, T, 3, -1, {N + 1}, N, true, 'c'>",
                 "(PathType (Path (PathSegment (Name) " ARGS(
                     "(LifetimeArg (Lifetime)) (TypeArg " TY ") (ConstArg (LiteralExpr)) "
                     "(ConstArg (PrefixExpr (LiteralExpr))) (ConstArg (BlockExpr (ExprStmt "
                     "(BinaryExpr (PathExpr " PATH1 ") (LiteralExpr))))) (TypeArg " TY ") "
                     "(ConstArg (LiteralExpr)) (ConstArg (LiteralExpr))") ")))"},
        TypeCase{
            "I<Item = T, Item: Bound + 'a, Item<'a> = T, N = 3, M = {1}, X<T>: Y>",
            "(PathType (Path (PathSegment (Name) " ARGS(
                "(AssocTypeArg (Name) " TY ") "
                "(AssocTypeArg (Name) (TypeBoundList " BOUND " (TypeBound (Lifetime)))) "
                "(AssocTypeArg (Name) " ARGS(
                    "(LifetimeArg (Lifetime))") " " TY ") "
                                                "(AssocTypeArg (Name) (ConstArg (LiteralExpr))) "
                                                "(AssocTypeArg (Name) (ConstArg (BlockExpr "
                                                "(ExprStmt (LiteralExpr))))) "
                                                "(AssocTypeArg (Name) " ARGS(
                                                    "(TypeArg " TY ")") " (TypeBoundList " BOUND
                                                                        "))") ")))"},
        TypeCase{"Tr<method(..): Send>",
                 "(PathType (Path (PathSegment (Name) " ARGS(
                     "(AssocTypeArg (Name) (ReturnTypeNotation) (TypeBoundList " BOUND "))") ")))"},
        // A type that merely starts like a constraint.
        TypeCase{
            "A<B<C>, D::E, F<G> >",
            "(PathType (Path (PathSegment (Name) " ARGS(
                "(TypeArg (PathType (Path (PathSegment (Name) " ARGS(
                    "(TypeArg " TY
                    ")") ")))) "
                         "(TypeArg (PathType (Path (PathSegment (Name)) (PathSegment (Name))))) "
                         "(TypeArg (PathType (Path (PathSegment (Name) " ARGS("(TypeArg " TY
                                                                              ")") "))))") ")))"},
        TypeCase{"A<Fn() -> u8>",
                 "(PathType (Path (PathSegment (Name) " ARGS(
                     "(TypeArg (PathType (Path (PathSegment (Name) (ParenArgs (RetType " TY
                     "))))))") ")))"},
        TypeCase{"Vec::<u8>",
                 "(PathType (Path (PathSegment (Name) " ARGS("(TypeArg " TY ")") ")))"},
        TypeCase{"Fn::(u8)", "(PathType (Path (PathSegment (Name) (ParenArgs " TY "))))"},
        TypeCase{"A<>", "(PathType (Path (PathSegment (Name) (GenericArgs))))"},
        TypeCase{"Vec<<T as Tr>::X>",
                 "(PathType (Path (PathSegment (Name) " ARGS("(TypeArg (PathType (QualifiedSelf " TY
                                                             " " PATH1 ") " PATH1 "))") ")))"},
        TypeCase{
            "<T as Tr<U>>::X<'a>::Y",
            "(PathType (QualifiedSelf " TY " (Path (PathSegment (Name) " ARGS(
                "(TypeArg " TY
                ")") "))) (Path (PathSegment (Name) " ARGS("(LifetimeArg (Lifetime))") ") "
                                                                                       "(PathSegmen"
                                                                                       "t "
                                                                                       "(Name))))"},
        TypeCase{"<[u8]>::X", "(PathType (QualifiedSelf (SliceType " TY ")) " PATH1 ")"}));

// Where predicates carry the return-type notation on the bounded type.
TEST(TypeShape, ReturnTypeNotationInAWherePredicate) {
  Parsed parsed = parse_text("T::method(..): Send", Entry::WherePredicate);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  // The notation belongs to the last path segment, beside the name `method`, and the bounds are a
  // sibling of the whole type. In `Tr<method(..): Send>` the same node sits directly under the
  // AssocTypeArg.
  EXPECT_EQ(dump_tree(parsed.tree.value()),
            "(WherePred (PathType (Path (PathSegment (Name)) (PathSegment (Name) "
            "(ReturnTypeNotation)))) (TypeBoundList " BOUND "))");
}

struct ErrorCase {
  const char* source;
  // The part after `@` names the token the error points at, or `<end>` when the input ran out.
  const char* expected;  // Parsed::error()
};

// A separate overload, because GoogleTest picks the printer by the parameter's type.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.source; }

class TypeError : public testing::TestWithParam<ErrorCase> {};

TEST_P(TypeError, ReportsOneErrorAtTheOffendingToken) {
  // Compares the full text, so a row fixes both the wording and the token that gets the blame.
  EXPECT_EQ(parse_text(GetParam().source, Entry::Type).error(), GetParam().expected);
}

// The input must be one type and nothing more, so the second `u8` of `u8 u8` is an unexpected
// token. A reference takes a single bound: in `&dyn A + B` the `+` is left over, and `&(dyn A +
// B)` is the accepted spelling. `(dyn A) + B` is blamed on `A`, inside the parentheses, not on
// `+`. `use<T>` is valid as a bound but cannot start a type. Unlike `dyn`, `impl` is never a name,
// so alone it still wants a bound.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeError,
    testing::Values(
        ErrorCase{"", "error: unexpected end of input, expected type @ `<end>`"},
        ErrorCase{"Vec<u8", "error: unexpected end of input, expected `,` or `>` @ `<end>`"},
        ErrorCase{"Vec<u8 u8>", "error: expected `,` or `>` @ `u8`"},
        ErrorCase{"*u8", "error: expected `mut` or `const` @ `u8`"},
        ErrorCase{"[u8, 3]", "error: expected `;` or `]` @ `,`"},
        ErrorCase{"(u8 u8)", "error: expected `,` @ `u8`"},
        ErrorCase{"&dyn A + B", "error: unexpected token @ `+`"},
        ErrorCase{"(dyn A) + B", "error: unexpected token @ `A`"},
        ErrorCase{"fn(u8,,)", "error: expected type @ `,`"},
        ErrorCase{"<T as Tr>", "error: unexpected end of input, expected `::` @ `<end>`"},
        ErrorCase{"a::", "error: unexpected end of input, expected identifier @ `<end>`"},
        ErrorCase{"a::<>::<>", "error: expected identifier @ `<`"},
        ErrorCase{"u8 u8", "error: unexpected token @ `u8`"},
        ErrorCase{"use<T>", "error: expected type @ `use`"},
        ErrorCase{"impl", "error: unexpected end of input, expected identifier @ `<end>`"}));

}  // namespace
}  // namespace zarnik::test
