// The parser on items, attributes, visibilities and the entry points: the
// shape of the tree (node kinds, children in order), the errors of
// malformed input, and deep nesting.
#include <gtest/gtest.h>

#include <string>

#include "support/tree_dump.h"
#include "syntax/grammar.h"

namespace zarnik::test {
namespace {

using syntax::Entry;

// One row of the shape tables. The expected string holds only node kinds and nesting, so names,
// literal values and most qualifiers leave no trace in it: `safe fn f();` and a plain `fn f();`
// both come out as `(Fn (Name) (ParamList))`. A row therefore proves that a form is accepted and
// where its children go, not that the parser remembered a keyword.
struct ShapeCase {
  // The tables fill these pointers from string literals, which live for the whole program. gtest
  // keeps copies of the struct, so a pointer into a temporary string would dangle by the time the
  // test runs.
  const char* source;
  // Selects the grammar rule that must consume the whole text. The choice changes the outcome:
  // `struct` alone runs out of input under Entry::Item, but is an unexpected token under
  // Entry::Visibility.
  Entry entry;
  const char* expected;  // dump_tree of the result
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// ShapeCase. Without it a failing case would be printed as the raw bytes of the struct, mostly
// pointers, instead of the Rust source. The other case structs below have an overload for the same
// reason.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.source; }

// Holds no state; it only ties the parameter type to the test. Several suites below share it, and
// gtest numbers the cases in a suite by position, so a row inserted in the middle renumbers those
// after it. Append rows if the numbers are used in test filters.
class ItemShape : public testing::TestWithParam<ShapeCase> {};

// Checks a tree in two independent ways: the dump compares kinds and nesting, and check_tree_shape
// compares token ranges. Either can fail while the other passes, for example when a node has the
// right kind but covers one token too many.
TEST_P(ItemShape, ParsesToTheExpectedTree) {
  const ShapeCase& c = GetParam();
  Parsed parsed = parse_text(c.source, c.entry);
  // An ASSERT, because the lines below call tree.value(), which has nothing to give after a failed
  // parse. The streamed error shows which token was refused.
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  // An EXPECT, so the range check below still runs and reports when the dump differs.
  EXPECT_EQ(dump_tree(parsed.tree.value()), c.expected);
  // The root has to fit the full token list, from index 0 to the token count. The result is
  // compared as text rather than as a flag, so a failure prints what the checker had to say.
  EXPECT_EQ(check_tree_shape(parsed.tree.value(), 0, parsed.lexed->tokens.size()), "");
}

// Shorthands for the dumps of the commonest subtrees.
#define NAME "(Name)"
// A path type of one segment without generic arguments. As dumps carry no names, `u8`, `T` and
// `Self` are all this string. It has to be a macro and not a constant, because the tables rely on
// the compiler joining adjacent string literals: `"(RetType " TY ")"` becomes one literal.
#define TY "(PathType (Path (PathSegment (Name))))"
// The same path without the PathType around it. It stands where the grammar takes a bare path:
// attribute names, trait bounds, macro names and use trees. The trait of an impl is different, as
// it is dumped as a TraitRef around TY.
#define PATH1 "(Path (PathSegment (Name)))"
// A path of two segments. `crate` counts as a segment of its own, so `crate::A` matches this,
// while a leading `::` adds no node: `::a::b` and `a::b` have the same dump.
#define PATH2 "(Path (PathSegment (Name)) (PathSegment (Name)))"

// Children stand in source order, so the where clause comes before NamedFields but after
// TupleFields. A doc comment turns into an Attr with a LiteralExpr, the same shape as `#[doc =
// "x"]`. Only the `in` form of a restricted visibility keeps a path: `pub(in a::b)` has a Path
// below Visibility, `pub(crate)` and `pub(self)` have none. In a variant the fields come first and
// the discriminant after them, as in `C { x: &'a str } = 3`.
INSTANTIATE_TEST_SUITE_P(
    Structs, ItemShape,
    testing::Values(
        ShapeCase{"pub struct S<T> { a: T }", Entry::Item,
                  "(Struct (Visibility) (Name) (GenericParams (TypeParam (Name))) "
                  "(NamedFields (NamedField (Name) " TY ")))"},
        ShapeCase{"struct Unit;", Entry::Item, "(Struct (Name))"},
        ShapeCase{"#[repr(C)]\n/// Docs.\nstruct S { #[pin] pub(crate) x: u8, y: (), }",
                  Entry::Item,
                  "(Struct (Attr " PATH1 " (DelimArgs)) (Attr " PATH1 " (LiteralExpr)) (Name) "
                  "(NamedFields (NamedField (Attr " PATH1 ") (Visibility) (Name) " TY ") "
                  "(NamedField (Name) (TupleType))))"},
        // The where clause of a tuple struct follows the fields.
        ShapeCase{"struct S<T>(pub T, u8) where T: Copy;", Entry::Item,
                  "(Struct (Name) (GenericParams (TypeParam (Name))) "
                  "(TupleFields (TupleField (Visibility) " TY ") (TupleField " TY ")) "
                  "(WhereClause (WherePred " TY " (TypeBoundList (TypeBound " PATH1 ")))))"},
        ShapeCase{"struct S<T> where T: Copy { a: T }", Entry::Item,
                  "(Struct (Name) (GenericParams (TypeParam (Name))) "
                  "(WhereClause (WherePred " TY " (TypeBoundList (TypeBound " PATH1 ")))) "
                  "(NamedFields (NamedField (Name) " TY ")))"},
        // `pub (crate::A, B)` is `pub` and a tuple type; `pub (crate)` a restriction.
        ShapeCase{"struct S(pub (crate::A, B), pub (crate) u8, pub(in a::b) u8, pub(self) u8);",
                  Entry::Item,
                  "(Struct (Name) (TupleFields "
                  "(TupleField (Visibility) (TupleType (PathType " PATH2 ") " TY ")) "
                  "(TupleField (Visibility) " TY ") "
                  "(TupleField (Visibility " PATH2 ") " TY ") "
                  "(TupleField (Visibility) " TY ")))"},
        ShapeCase{"struct S(crate::A);", Entry::Item,
                  "(Struct (Name) (TupleFields (TupleField (PathType " PATH2 "))))"},
        ShapeCase{"crate struct S { crate a: u8 }", Entry::Item,
                  "(Struct (Visibility) (Name) (NamedFields (NamedField (Visibility) (Name) " TY
                  ")))"},
        ShapeCase{"pub union U<T: Copy> { a: T, b: u8 }", Entry::Item,
                  "(Union (Visibility) (Name) (GenericParams (TypeParam (Name) "
                  "(TypeBoundList (TypeBound " PATH1 ")))) "
                  "(NamedFields (NamedField (Name) " TY ") (NamedField (Name) " TY ")))"},
        ShapeCase{"enum E<'a> { A, B(u8,), #[x] C { x: &'a str } = 3, pub D = 1, }", Entry::Item,
                  "(Enum (Name) (GenericParams (LifetimeParam (Lifetime))) (VariantList "
                  "(Variant (Name)) "
                  "(Variant (Name) (TupleFields (TupleField " TY "))) "
                  "(Variant (Attr " PATH1 ") (Name) (NamedFields (NamedField (Name) "
                  "(RefType (Lifetime) " TY "))) (LiteralExpr)) "
                  "(Variant (Visibility) (Name) (LiteralExpr))))"},
        ShapeCase{"enum Empty {}", Entry::Item, "(Enum (Name) (VariantList))"}));

// `const`, `async`, `unsafe` and `safe` leave no node, but `extern` gives an Abi even when no
// string follows it. A function ending in `;` has no BlockExpr, and that is the only difference
// from one with an empty body. A Param may lack its pattern (`u8` in a trait method) or have no
// children at all (`...`). For receivers the `&` and `mut` are not visible, while a lifetime or an
// explicit type is a child of SelfParam.
INSTANTIATE_TEST_SUITE_P(
    Fns, ItemShape,
    testing::Values(
        ShapeCase{"pub const async unsafe extern \"C\" fn f<'a, T>(x: T) -> u8 where T: Copy;",
                  Entry::Item,
                  "(Fn (Visibility) (Abi) (Name) (GenericParams (LifetimeParam (Lifetime)) "
                  "(TypeParam (Name))) (ParamList (Param (IdentPat (Name)) " TY ")) "
                  "(RetType " TY ") (WhereClause (WherePred " TY " (TypeBoundList (TypeBound " PATH1
                  ")))))"},
        ShapeCase{"fn f() {}", Entry::Item, "(Fn (Name) (ParamList) (BlockExpr))"},
        ShapeCase{"safe fn f();", Entry::Item, "(Fn (Name) (ParamList))"},
        ShapeCase{"extern fn f() {}", Entry::Item, "(Fn (Abi) (Name) (ParamList) (BlockExpr))"},
        // Every receiver form (the parser does not insist that it comes first).
        ShapeCase{"fn f(self, mut self, &self, &'a self, &mut self, &'a mut self, self: Box<Self>, "
                  "mut self: Pin<&mut Self>, #[a] &self);",
                  Entry::Item,
                  "(Fn (Name) (ParamList (SelfParam) (SelfParam) (SelfParam) (SelfParam "
                  "(Lifetime)) (SelfParam) (SelfParam (Lifetime)) "
                  "(SelfParam (PathType (Path (PathSegment (Name) (GenericArgs (TypeArg " TY
                  ")))))) "
                  "(SelfParam (PathType (Path (PathSegment (Name) (GenericArgs (TypeArg "
                  "(RefType " TY "))))))) "
                  "(SelfParam (Attr " PATH1 "))))"},
        ShapeCase{"fn f(#[a] (a, b): (u8, u8), _: u8, mut x: u8, fmt: *const u8, ...);",
                  Entry::Item,
                  "(Fn (Name) (ParamList "
                  "(Param (Attr " PATH1 ") (TuplePat (IdentPat (Name)) (IdentPat (Name))) "
                  "(TupleType " TY " " TY ")) "
                  "(Param (WildcardPat) " TY ") (Param (IdentPat (Name)) " TY ") "
                  "(Param (IdentPat (Name)) (PtrType " TY ")) (Param)))"},
        // `r#self: T` is a receiver to the compiler as well.
        ShapeCase{"fn f(mut r#self: Box<Self>) {}", Entry::Item,
                  "(Fn (Name) (ParamList (SelfParam (PathType (Path (PathSegment (Name) "
                  "(GenericArgs (TypeArg " TY "))))))) (BlockExpr))"},
        // `self::x` is a path pattern, not a receiver.
        ShapeCase{"fn f(self::X: u8) {}", Entry::Item,
                  "(Fn (Name) (ParamList (Param (PathPat " PATH2 ") " TY ")) (BlockExpr))"},
        // 2015 trait methods may leave parameters unnamed.
        ShapeCase{"trait T { fn f(u8, &str, Vec<u8>); }", Entry::Item,
                  "(Trait (Name) (AssocItemList (Fn (Name) (ParamList (Param " TY ") "
                  "(Param (RefType " TY ")) (Param (PathType (Path (PathSegment (Name) "
                  "(GenericArgs (TypeArg " TY "))))))))))"},
        ShapeCase{"fn f() -> impl Iterator<Item = u8> + Send {}", Entry::Item,
                  "(Fn (Name) (ParamList) (RetType (ImplTraitType (TypeBoundList "
                  "(TypeBound (Path (PathSegment (Name) (GenericArgs (AssocTypeArg (Name) " TY
                  "))))) (TypeBound " PATH1 ")))) (BlockExpr))"}));

// The parser reads a type after `impl` and learns only from a following `for` that it was the
// trait, so TraitRef wraps a type and an inherent impl has the type alone. `!`, `const`, `default`
// and `unsafe` leave no node. `impl<>` gives an empty GenericParams where a qualified self type
// gives none, and `trait Tr: {}` has no TypeBoundList at all. Inner attributes become the first
// children of AssocItemList, whereas outer ones come first in the Impl itself.
INSTANTIATE_TEST_SUITE_P(
    ImplsAndTraits, ItemShape,
    testing::Values(
        ShapeCase{"unsafe impl<T: ?Sized> const Send for S<T> where T: Copy {}", Entry::Impl,
                  "(Impl (GenericParams (TypeParam (Name) (TypeBoundList (TypeBound " PATH1
                  ")))) (TraitRef " TY ") (PathType (Path (PathSegment (Name) (GenericArgs "
                  "(TypeArg " TY "))))) (WhereClause (WherePred " TY
                  " (TypeBoundList (TypeBound " PATH1 ")))) (AssocItemList))"},
        ShapeCase{"impl !Send for S {}", Entry::Impl,
                  "(Impl (TraitRef " TY ") " TY " (AssocItemList))"},
        ShapeCase{"#[a] impl<T> S<T> { #![inner] pub fn new() -> Self { S } const C: u8 = 1; "
                  "type X = u8; m!(); }",
                  Entry::Impl,
                  "(Impl (Attr " PATH1 ") (GenericParams (TypeParam (Name))) "
                  "(PathType (Path (PathSegment (Name) (GenericArgs (TypeArg " TY "))))) "
                  "(AssocItemList (Attr " PATH1 ") "
                  "(Fn (Visibility) (Name) (ParamList) (RetType " TY ") (BlockExpr "
                  "(ExprStmt (PathExpr " PATH1 ")))) "
                  "(Const (Name) " TY " (LiteralExpr)) (TypeAlias (Name) " TY ") "
                  "(MacroCall " PATH1 " (DelimArgs))))"},
        // `impl <T as Tr>::X` is a qualified self type, not generics.
        ShapeCase{"impl <T as Tr>::X {}", Entry::Impl,
                  "(Impl (PathType (QualifiedSelf " TY " " PATH1 ") " PATH1 ") (AssocItemList))"},
        ShapeCase{"impl<> dyn Tr + Send {}", Entry::Impl,
                  "(Impl (GenericParams) (TraitObjectType (TypeBoundList (TypeBound " PATH1
                  ") (TypeBound " PATH1 "))) (AssocItemList))"},
        ShapeCase{"default unsafe impl<T> Tr for T { default type X = u8; default const C: u8 = "
                  "1; default fn f() {} default async fn g() {} }",
                  Entry::Item,
                  "(Impl (GenericParams (TypeParam (Name))) (TraitRef " TY ") " TY
                  " (AssocItemList (TypeAlias (Name) " TY ") (Const (Name) " TY
                  " (LiteralExpr)) (Fn (Name) (ParamList) (BlockExpr)) "
                  "(Fn (Name) (ParamList) (BlockExpr))))"},
        ShapeCase{"pub unsafe auto trait Tr {}", Entry::Item,
                  "(Trait (Visibility) (Name) (AssocItemList))"},
        ShapeCase{
            "trait Tr<T>: Super + 'static where T: Copy { const C: u8; "
            "type Item<'a>: Clone where Self: 'a; fn f(&self) -> u8 { 1 } }",
            Entry::Item,
            "(Trait (Name) (GenericParams (TypeParam (Name))) (TypeBoundList (TypeBound " PATH1
            ") (TypeBound (Lifetime))) (WhereClause (WherePred " TY
            " (TypeBoundList (TypeBound " PATH1 ")))) (AssocItemList "
            "(Const (Name) " TY ") "
            "(TypeAlias (Name) (GenericParams (LifetimeParam (Lifetime))) (TypeBoundList "
            "(TypeBound " PATH1 ")) (WhereClause (WherePred " TY
            " (TypeBoundList (TypeBound (Lifetime)))))) "
            "(Fn (Name) (ParamList (SelfParam)) (RetType " TY
            ") (BlockExpr (ExprStmt (LiteralExpr))))))"},
        ShapeCase{"trait Tr: {}", Entry::Item, "(Trait (Name) (AssocItemList))"},
        ShapeCase{"pub trait A<T> = B + C<T> where Self: Sized;", Entry::Item,
                  "(TraitAlias (Visibility) (Name) (GenericParams (TypeParam (Name))) "
                  "(TypeBoundList (TypeBound " PATH1 ") (TypeBound (Path (PathSegment (Name) "
                  "(GenericArgs (TypeArg " TY ")))))) (WhereClause (WherePred " TY
                  " (TypeBoundList (TypeBound " PATH1 ")))))"}));

// In use trees `c::*`, `self` and `g as _` look like a plain path in the dump; only a real rename
// such as `d as e` adds a Name. `_` is no Name for a const either. The where clause of a type
// alias may stand before the `=` or after the type, and its place in the tree tells which. Items
// of a module or an extern block hang directly below it, with no list node between. A `macro` with
// parameters has two DelimArgs, one without them has a single DelimArgs.
INSTANTIATE_TEST_SUITE_P(
    OtherItems, ItemShape,
    testing::Values(
        ShapeCase{"type A<T> where T: Copy = Vec<T>;", Entry::Item,
                  "(TypeAlias (Name) (GenericParams (TypeParam (Name))) (WhereClause (WherePred " TY
                  " (TypeBoundList (TypeBound " PATH1 ")))) (PathType (Path (PathSegment (Name) "
                  "(GenericArgs (TypeArg " TY "))))))"},
        ShapeCase{"type B = C where D: E;", Entry::Item,
                  "(TypeAlias (Name) " TY " (WhereClause (WherePred " TY
                  " (TypeBoundList (TypeBound " PATH1 ")))))"},
        ShapeCase{"const _: () = ();", Entry::Item, "(Const (TupleType) (TupleExpr))"},
        ShapeCase{"pub(crate) static mut X: u8 = 0;", Entry::Item,
                  "(Static (Visibility) (Name) " TY " (LiteralExpr))"},
        ShapeCase{"mod m;", Entry::Item, "(Module (Name))"},
        ShapeCase{"pub unsafe mod m { #![a] fn f() {} }", Entry::Item,
                  "(Module (Visibility) (Name) (Attr " PATH1 ") (Fn (Name) (ParamList) "
                  "(BlockExpr)))"},
        ShapeCase{"use a::{b, c::*, d as e, self, {f}, g as _};", Entry::Item,
                  "(Use (UseTree " PATH1 " (UseTree " PATH1 ") (UseTree " PATH1 ") (UseTree " PATH1
                  " (Name)) (UseTree " PATH1 ") (UseTree (UseTree " PATH1 ")) (UseTree " PATH1
                  ")))"},
        ShapeCase{"use ::std::x as _;", Entry::Item, "(Use (UseTree " PATH2 "))"},
        ShapeCase{"use ::{a};", Entry::Item, "(Use (UseTree (UseTree " PATH1 ")))"},
        ShapeCase{"use *;", Entry::Item, "(Use (UseTree))"},
        ShapeCase{"extern crate self as me;", Entry::Item, "(ExternCrate (Name) (Name))"},
        ShapeCase{"pub extern crate alloc;", Entry::Item, "(ExternCrate (Visibility) (Name))"},
        ShapeCase{"unsafe extern \"C\" { #![a] safe fn f(); pub static X: u8; unsafe static "
                  "Y: u8; fn g(x: i32, ...); type T; m!{} }",
                  Entry::Item,
                  "(ExternBlock (Abi) (Attr " PATH1 ") (Fn (Name) (ParamList)) "
                  "(Static (Visibility) (Name) " TY ") (Static (Name) " TY ") "
                  "(Fn (Name) (ParamList (Param (IdentPat (Name)) " TY ") (Param))) "
                  "(TypeAlias (Name)) (MacroCall " PATH1 " (DelimArgs)))"},
        ShapeCase{"extern {}", Entry::Item, "(ExternBlock (Abi))"},
        ShapeCase{"macro_rules! m { () => {} }", Entry::Item, "(MacroRules (Name) (DelimArgs))"},
        ShapeCase{"macro_rules! m ( () => () );", Entry::Item, "(MacroRules (Name) (DelimArgs))"},
        ShapeCase{"pub macro m($x:expr) { $x }", Entry::Item,
                  "(MacroDef (Visibility) (Name) (DelimArgs) (DelimArgs))"},
        ShapeCase{"macro m { () => {} }", Entry::Item, "(MacroDef (Name) (DelimArgs))"},
        ShapeCase{"foo::bar![];", Entry::Item, "(MacroCall " PATH2 " (DelimArgs))"},
        ShapeCase{"#[a] foo! { x }", Entry::Item,
                  "(MacroCall (Attr " PATH1 ") " PATH1 " (DelimArgs))"},
        // `macro_rules` and `union` are identifiers where no item follows.
        ShapeCase{"macro_rules! {}", Entry::Item, "(MacroCall " PATH1 " (DelimArgs))"},
        ShapeCase{"union! {}", Entry::Item, "(MacroCall " PATH1 " (DelimArgs))"},
        ShapeCase{"#![no_std]\nfn a() {}\nstruct B;", Entry::SourceFile,
                  "(SourceFile (Attr " PATH1 ") (Fn (Name) (ParamList) (BlockExpr)) "
                  "(Struct (Name)))"},
        ShapeCase{"", Entry::SourceFile, "(SourceFile)"}));

// Fragments are parsed on their own here, and the root depends on the entry: a run of attributes
// comes back under TokenTrees, nested metas under MetaList. `#[unsafe(no_mangle)]` has the shape
// of the bare attribute inside the parentheses, so the wrapper is not visible. MetaList takes the
// keyword `crate` as a path. In generics a bare colon, as in `U:` or `'d:`, adds no bounds node,
// and the default of a const parameter sits in a ConstArg whether it is a literal, a block, a
// negated literal or a path.
INSTANTIATE_TEST_SUITE_P(
    Entries, ItemShape,
    testing::Values(
        ShapeCase{"", Entry::Visibility, "(TokenTrees)"},
        ShapeCase{"pub", Entry::Visibility, "(Visibility)"},
        ShapeCase{"pub(crate)", Entry::Visibility, "(Visibility)"},
        ShapeCase{"pub(in crate::a)", Entry::Visibility, "(Visibility " PATH2 ")"},
        ShapeCase{"crate", Entry::Visibility, "(Visibility)"},
        ShapeCase{"", Entry::OuterAttrs, "(TokenTrees)"},
        ShapeCase{"#[a] #[unsafe(no_mangle)] #[unsafe(export_name = \"x\")] #[doc = \"x\"] "
                  "#[b::c{}] #[d[]] #[r#type]",
                  Entry::OuterAttrs,
                  "(TokenTrees (Attr " PATH1 ") (Attr " PATH1 ") (Attr " PATH1
                  " (LiteralExpr)) (Attr " PATH1 " (LiteralExpr)) (Attr " PATH2
                  " (DelimArgs)) (Attr " PATH1 " (DelimArgs)) (Attr " PATH1 "))"},
        ShapeCase{"C, packed(2), align = 8, crate = \"x\",", Entry::MetaList,
                  "(MetaList (Meta " PATH1 ") (Meta " PATH1 " (DelimArgs)) (Meta " PATH1
                  " (LiteralExpr)) (Meta " PATH1 " (LiteralExpr)))"},
        ShapeCase{"", Entry::MetaList, "(MetaList)"},
        ShapeCase{"", Entry::Generics, "(GenericParams)"},
        ShapeCase{
            "<'a: 'b + 'c, #[may_dangle] T: ?Sized + Clone = u8, U:, 'd:, "
            "const N: usize = 3, const M: u8 = { 1 }, const K: i8 = -1, const J: u8 = N>",
            Entry::Generics,
            "(GenericParams (LifetimeParam (Lifetime) (LifetimeBounds (Lifetime) (Lifetime))) "
            "(TypeParam (Attr " PATH1 ") (Name) (TypeBoundList (TypeBound " PATH1
            ") (TypeBound " PATH1 ")) " TY ") "
            "(TypeParam (Name)) (LifetimeParam (Lifetime)) "
            "(ConstParam (Name) " TY " (ConstArg (LiteralExpr))) "
            "(ConstParam (Name) " TY " (ConstArg (BlockExpr (ExprStmt (LiteralExpr))))) "
            "(ConstParam (Name) " TY " (ConstArg (PrefixExpr (LiteralExpr)))) "
            "(ConstParam (Name) " TY " (ConstArg (PathExpr " PATH1 "))))"},
        ShapeCase{"'a: 'b", Entry::WherePredicate,
                  "(WherePred (Lifetime) (LifetimeBounds (Lifetime)))"},
        ShapeCase{"for<'a> F: Fn(&'a u8)", Entry::WherePredicate,
                  "(WherePred (ForBinder (GenericParams (LifetimeParam (Lifetime)))) " TY
                  " (TypeBoundList (TypeBound (Path (PathSegment (Name) (ParenArgs (RefType "
                  "(Lifetime) " TY ")))))))"},
        ShapeCase{"Vec<T>:", Entry::WherePredicate,
                  "(WherePred (PathType (Path (PathSegment (Name) (GenericArgs (TypeArg " TY
                  "))))))"},
        ShapeCase{"a::B<T>", Entry::TypePath,
                  "(PathType (Path (PathSegment (Name)) (PathSegment (Name) (GenericArgs "
                  "(TypeArg " TY ")))))"},
        ShapeCase{"::a::b", Entry::Path, PATH2}));

// Whole files of stable Rust up to edition 2024 parse, and the tree keeps
// every token inside the ranges of its nodes.
class AcceptsRust : public testing::TestWithParam<const char*> {};

// Tests acceptance and sound ranges only. A source parsed into the wrong node kinds still passes
// as long as the ranges nest, so a question of tree shape belongs in an ItemShape case instead.
TEST_P(AcceptsRust, ParsesAsASourceFile) {
  // Entry::SourceFile lets one case hold many items in a row. Entry::Item would stop after the
  // first and call the rest an unexpected token, as the error table shows for `fn f() {} x`.
  Parsed parsed = parse_text(GetParam(), Entry::SourceFile);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(check_tree_shape(parsed.tree.value(), 0, parsed.lexed->tokens.size()), "");
}

// Cases carry no edition, so one parser has to satisfy them together: `async` is a field and
// function name in the 2015 case and a qualifier in `async unsafe fn h() {}`. Nothing is resolved
// or type-checked, which is why `impl ! {}` and `trait E = ;` are fine here. The list also holds
// forms that rustc keeps behind feature gates, such as auto traits, trait aliases and `macro`
// definitions. When a case fails, look for the token named in the error, since the index covers
// several items.
INSTANTIATE_TEST_SUITE_P(
    Items, AcceptsRust,
    testing::Values(
        "pub(crate) struct S(pub(crate) u8); struct T(pub (u8, u8)); pub(self) struct U;",
        "pub(in crate) fn f() {} pub(super) enum E {} pub(in super::a) type T = u8;",
        "fn f<const N: usize>() -> [u8; N] { [0; N] }",
        "impl<T> From<T> for Wrapper<T> where T: Into<u8>, {}",
        "extern \"C\" { fn printf(fmt: *const u8, ...) -> i32; fn g(...); }",
        "trait T { fn f(&self,) where Self: Sized; fn g(self: &Self); async fn h(&self) -> u8; }",
        "pub(crate) unsafe extern \"C\" fn f() {} const unsafe fn g() {} async unsafe fn h() {}",
        "unsafe extern \"C\" { pub safe static X: u8; pub unsafe static Y: u8; safe fn f(); }",
        "unsafe extern { fn f(); }", "enum E { A = 1 << 2, #[default] B, C(#[a] u8) = 3 }",
        "static X: &[u8] = b\"x\"; static Y: &'_ str = \"y\";",
        "impl dyn Trait + '_ {} impl<T> Tr for (T,) {} impl ! {} impl Tr for ! {}",
        "fn f() -> &'static dyn Fn() { &|| {} } fn g() -> ! { loop {} }",
        "mod m { use super::*; use self::a as b; use crate::{x, y::{z, w as _}}; }",
        "#[cfg_attr(x, derive(Y))] #[path = concat!(\"a\", \"b\")] mod m;",
        "unsafe trait T {} unsafe impl T for u8 {} auto trait A {}",
        "fn f(_: impl Fn(&u8) -> bool, x: &mut (dyn FnMut(u8) -> u8 + Send)) {}",
        "fn f<F>() where for<'a> F: Fn(&'a u8), F: for<'b> Fn(&'b u8), {}",
        "struct S<#[cfg(x)] T, #[cfg(y)] 'a, #[cfg(z)] const N: u8>(T, &'a u8);",
        "struct S<T = Vec<u8>, U: ?Sized = dyn Fn() -> u8>(T, Box<U>);",
        "fn f<T, const N: usize>() where [T; N]: Sized, T::Item: Copy, <T as Tr>::X: Copy, {}",
        "impl<const N: usize> S<N> {} type A = S<{ N }>; type B = S<{ 1 + 2 }>;",
        "struct S<'a, T: 'a + ?Sized>(&'a T); trait T where Self: Sized {}",
        "type T = <Vec<u8> as IntoIterator>::Item; type U = <T>::X;",
        "type D = dyn Tr<Item = u8> + Send + Sync + 'static;",
        "fn f() -> impl Sized + use<> {} fn g<'a, T>(x: &'a T) -> impl Sized + use<'a, T> { x }",
        "fn f<T: Tr<method(..): Send>>() where T::method(..): Send {}",
        "fn f(r#type: u8, r#match: u8) -> r#fn {} struct r#struct;",
        "fn gen() {} struct S { gen: u8, try: u8 } fn f(gen: u8) { gen.next(); }",
        // Edition 2015, where `async`, `await` and `dyn` are identifiers.
        "struct S { async: u8, await: u8, dyn: u8, try: u8 } struct T(dyn::Tr, Box<dyn>); "
        "fn async(dyn: u8) -> u8 { let await = S { async: 1, await: 2, dyn, try: 3 }; "
        "let S { async, .. } = await; async + await.dyn } const async: u8 = 1; static dyn: u8 = 2; "
        "fn g(dyn: u8) -> u8 { if dyn > 1 { return dyn; } let await = &dyn; *await }",
        "const _: () = { struct S; }; const C: fn() = || {};",
        "macro_rules! m { ($x:expr) => { $x }; } macro_rules! n [ () => () ]; m!{} n![]; o!();",
        "extern crate std as s; extern crate core; extern crate self as me;",
        "trait A = B + C; trait D<T> = where T: Copy; trait E = ;",
        "pub trait Tr: Sized + 'static { type A<'a>: 'a where Self: 'a; type B = u8; "
        "const C: u8 = 1; fn f() -> Self::A<'static>; }",
        "impl Tr for S { type A<'a> = &'a u8 where Self: 'a; }",
        "impl<T: ?Sized> Deref for Box<T> { type Target = T; fn deref(&self) -> &T { &**self } }",
        "fn f(mut self: Pin<&mut Self>, #[attr] (a, b): (u8, u8), [c, d]: [u8; 2], S { e, .. }: S) "
        "{}",
        "fn f(&'a mut self, Wrapper(x): Wrapper, &y: &u8, _: u8, ..: u8) {}",
        "type F = for<'a> unsafe extern \"C\" fn(&'a u8, x: u8, ...) -> u8;",
        "type P = (*const u8, *mut [u8], &'static mut &'static (), [[u8; 2]; 3], (), (u8,));",
        "type M = m!(a b c); type N = a::b::m![];",
        "struct S where Self: Sized; struct T<U>() where U: Copy;",
        "union U { a: u8, b: core::mem::ManuallyDrop<u16> } fn union() {} struct union;",
        "pub(crate) use a::b; pub use ::c::*; use {a, b}; use ::{d}; use e::{self, f};",
        "fn f() { let union = 1; let auto = 2; let default = 3; let safe = 4; "
        "let macro_rules = 5; }",
        "fn f() { union U { a: u8 } auto trait A {} macro_rules! m { () => {} } "
        "unsafe extern \"C\" {} }",
        "impl S { pub const fn new() -> Self { S } default fn f() {} pub(crate) unsafe fn g() {} }",
        "impl<T> const Tr for T {} impl<T: ~const Tr> S<T> {} impl<T: const Tr> U<T> {}",
        "fn f() where T: ?Sized + (Tr) + (?Sized) + (for<'a> Fn(&'a u8)) {}",
        "struct S<T>(T) where T: Fn() -> u8 + Send;",
        "pub macro m($x:expr) { $x } macro n { () => {} }",
        "#![no_std]\n#![doc = \"x\"]\n//! Inner docs.\n/// Outer docs.\nfn f() {}",
        "fn f() -> u8 where u8: Copy { 1 }", "impl<T> S<T> where T: Copy { fn f(&self) {} }",
        "fn f(x: [u8; 3], y: &[u8], z: &mut [u8; 4]) {}",
        "fn f(a: u8, b: u16,) {} fn g(#[cfg(x)] a: u8) {}"));

// Statements decide with at_item_start whether an item starts: contextual
// keywords used as identifiers, and blocks and closures that begin with an
// item keyword, stay expressions.
struct StmtCase {
  // Several statements in a row, because a wrong decision about one usually shows in where the
  // next begins.
  const char* source;
  // An item is written as `ItemStmt:` and the kind of the item. `safe fn f(); safe();` gives
  // `ItemStmt:Fn ExprStmt`.
  const char* expected;  // the kinds of the root's children, space separated
};

void PrintTo(const StmtCase& c, std::ostream* os) { *os << c.source; }

class ItemStart : public testing::TestWithParam<StmtCase> {};

// Reduces the parsed statements to one line of kinds and compares that. For `unsafe {} unsafe fn
// f() {}` the loop first adds `ExprStmt`, then a space, `ItemStmt` and `:Fn`. What is inside an
// expression is not looked at, so these cases settle the choice between item and expression and
// the split into statements, nothing deeper.
TEST_P(ItemStart, TellsItemsFromExpressions) {
  Parsed parsed = parse_text(GetParam().source, Entry::Stmts);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  std::string kinds;
  // Visits the direct children of the root, in source order; items nested in a block are not
  // counted.
  for (syntax::NodeRef c : syntax::children(parsed.tree->root())) {
    // The separator goes in front of a kind once there is text already, so the result has no
    // trailing space that would spoil the exact comparison.
    if (!kinds.empty()) kinds += ' ';
    kinds += str(syntax::kind_name(c.kind()));
    if (c.is(syntax::NodeKind::ItemStmt)) {
      // Relies on the item being the first child of its ItemStmt. Attributes belong to the item
      // and not to the statement: `#[a] struct S;` has to give `ItemStmt:Struct`, not
      // `ItemStmt:Attr`.
      kinds += ':' + str(syntax::kind_name(c.first_child().kind()));
    }
  }
  EXPECT_EQ(kinds, GetParam().expected);
}

// The rows mix uses of the same word as a keyword and as an identifier or the start of an
// expression, so a rule that looks at the first token alone fails. In the `union` row one item is
// followed by a field access, an assignment and a bare name, all ExprStmt. `unsafe {}` ends
// without a semicolon, and the parser must still see the `unsafe fn` behind it as a new statement.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemStart,
    testing::Values(
        StmtCase{"union U { a: u8 } union.x; union = 1; union;",
                 "ItemStmt:Union ExprStmt ExprStmt ExprStmt"},
        StmtCase{"auto trait T {} auto + 1; auto;", "ItemStmt:Trait ExprStmt ExprStmt"},
        StmtCase{"default fn f() {} default(); default;", "ItemStmt:Fn ExprStmt ExprStmt"},
        StmtCase{"safe fn f(); safe();", "ItemStmt:Fn ExprStmt"},
        StmtCase{"macro_rules! m {} macro_rules += 1;", "ItemStmt:MacroRules ExprStmt"},
        StmtCase{"unsafe {} unsafe fn f() {} unsafe impl S {}",
                 "ExprStmt ItemStmt:Fn ItemStmt:Impl"},
        StmtCase{"async {}; async move {}; async || 1; async fn f() {}",
                 "ExprStmt ExprStmt ExprStmt ItemStmt:Fn"},
        StmtCase{"const {}; const C: u8 = 1; const fn f() {} const _: () = ();",
                 "ExprStmt ItemStmt:Const ItemStmt:Fn ItemStmt:Const"},
        StmtCase{"static S: u8 = 1; static mut T: u8 = 1; move || 1;",
                 "ItemStmt:Static ItemStmt:Static ExprStmt"},
        StmtCase{"crate::f(); crate fn g() {} pub(crate) fn h() {}",
                 "ExprStmt ItemStmt:Fn ItemStmt:Fn"},
        StmtCase{"#[a] struct S; #[b] x; extern \"C\" {} use a::b; mod m {}",
                 "ItemStmt:Struct ExprStmt ItemStmt:ExternBlock ItemStmt:Use ItemStmt:Module"}));

// at_item_start itself, on the first tokens of a statement.
struct StartCase {
  const char* source;
  // The answer for statement position, which is narrower than what Entry::Item accepts: `m! {}` is
  // false here, although a macro call such as `foo! { x }` parses as an item under that entry.
  bool item;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.source; }

class AtItemStart : public testing::TestWithParam<StartCase> {};

// Goes around parse_text and asks the predicate directly, on a parser that has consumed nothing.
// If a case fails here and in ItemStart, the lookahead is wrong; if only ItemStart fails, look at
// the statement rule that uses the answer.
TEST_P(AtItemStart, SeesItemsOnlyWhereTheyStart) {
  // Declared before the tree and the parser, which are built from its tokens, so it is destroyed
  // after both of them. Keep that order.
  Lexed lexed = lex(GetParam().source);
  // Stops on text that does not lex, so that the predicate is never judged on an incomplete token
  // list.
  ASSERT_TRUE(lexed.ok) << lexed.error;
  syntax::Tree tree(lexed.tokens);
  // The range given is the full token list, so the predicate can look ahead as far as the source
  // goes. For short sources such as `union.x` that is just a few tokens, and the lookahead has to
  // cope with the end being near.
  syntax::Parser p(lexed.tokens, 0, lexed.tokens.size(), tree);
  EXPECT_EQ(syntax::grammar::at_item_start(p), GetParam().item);
}

// Shows how far the lookahead must reach. The second token settles `const fn` against `const || 1`
// and `crate fn` against `crate::f()`. `macro_rules! m {}` and `macro_rules! {}` differ only at
// the third token. `static mut X` and `static move || 1` both have a keyword after `static`, so it
// is not enough to test that something other than `||` follows. When adding a contextual keyword,
// add a row for each answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtItemStart,
    testing::Values(StartCase{"union U {}", true}, StartCase{"union.x", false},
                    StartCase{"union = 1", false}, StartCase{"auto trait T {}", true},
                    StartCase{"auto + 1", false}, StartCase{"default fn f() {}", true},
                    StartCase{"default unsafe impl X {}", true}, StartCase{"default()", false},
                    StartCase{"default::x()", false}, StartCase{"safe fn f();", true},
                    StartCase{"safe static X: u8;", true}, StartCase{"safe()", false},
                    StartCase{"macro_rules! m {}", true}, StartCase{"macro_rules! {}", false},
                    StartCase{"m! {}", false}, StartCase{"unsafe {}", false},
                    StartCase{"unsafe fn f() {}", true}, StartCase{"unsafe impl X {}", true},
                    StartCase{"unsafe extern \"C\" {}", true}, StartCase{"async {}", false},
                    StartCase{"async move {}", false}, StartCase{"async || 1", false},
                    StartCase{"async fn f() {}", true}, StartCase{"async unsafe fn f() {}", true},
                    StartCase{"const {}", false}, StartCase{"const X: u8 = 1;", true},
                    StartCase{"const _: () = ();", true}, StartCase{"const fn f() {}", true},
                    StartCase{"const async fn f() {}", true}, StartCase{"const || 1", false},
                    StartCase{"static X: u8 = 1;", true}, StartCase{"static mut X: u8 = 1;", true},
                    StartCase{"static || 1", false}, StartCase{"static move || 1", false},
                    StartCase{"crate::f()", false}, StartCase{"crate fn f() {}", true},
                    StartCase{"pub fn f() {}", true}, StartCase{"extern crate x;", true},
                    StartCase{"impl X {}", true}, StartCase{"x + 1", false},
                    StartCase{"let x = 1;", false}, StartCase{"gen {}", false}));

// Malformed input: one error at the offending token, in the words rustc uses.
struct ErrorCase {
  // Holds a single mistake, so the first error is the one expected and no recovery is involved.
  const char* source;
  Entry entry;
  // Made of the message, an `@` and the text of the offending token, with `<end>` when the whole
  // input has run out. Inside brackets the end of the group counts as the end of input too, but
  // the closing bracket is named: `fn f(x: ) {}` gives `unexpected end of input, expected type` at
  // `)`.
  const char* expected;  // Parsed::error()
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.source; }

class ItemError : public testing::TestWithParam<ErrorCase> {};

// Compares message and position as one exact string, so rewording a message in the parser or
// reporting it one token later breaks rows here. There is no check of ok() beforehand, as the
// expected texts describe a failure anyway.
TEST_P(ItemError, ReportsOneErrorAtTheOffendingToken) {
  Parsed parsed = parse_text(GetParam().source, GetParam().entry);
  EXPECT_EQ(parsed.error(), GetParam().expected);
}

// Some positions need a word. `impl &X for Y {}` is reported at `for` and not at `&X`, because
// `&X` is a valid self type until `for` makes it the trait. `x y` asks for `!`, since a plain
// identifier can only begin a macro call there. `foo!()` needs a `;`, while the braced `foo! { x
// }` in the shape table does not. Entry::Impl skips over `unsafe` before it misses `impl`, so both
// rows for it name `struct`.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemError,
    testing::Values(
        ErrorCase{"struct S { a u8 }", Entry::Item, "error: expected `:` @ `u8`"},
        ErrorCase{"struct S { a: u8 b: u8 }", Entry::Item, "error: expected `,` @ `b`"},
        ErrorCase{"struct S<T;", Entry::Item, "error: expected `,` or `>` @ `;`"},
        ErrorCase{"struct S<T", Entry::Item,
                  "error: unexpected end of input, expected `,` or `>` @ `<end>`"},
        ErrorCase{"struct", Entry::Item,
                  "error: unexpected end of input, expected identifier @ `<end>`"},
        ErrorCase{"struct fn;", Entry::Item, "error: expected identifier @ `fn`"},
        ErrorCase{"struct S", Entry::Item,
                  "error: unexpected end of input, expected `where`, `{`, `(`, or `;` after struct "
                  "name @ `<end>`"},
        ErrorCase{"struct S(u8)", Entry::Item,
                  "error: unexpected end of input, expected `;` @ `<end>`"},
        ErrorCase{"enum E { A B }", Entry::Item, "error: expected `,` @ `B`"},
        ErrorCase{"enum E;", Entry::Item, "error: expected `{` @ `;`"},
        ErrorCase{"fn f() -> {}", Entry::Item, "error: expected type @ `{}`"},
        ErrorCase{"fn f()", Entry::Item,
                  "error: unexpected end of input, expected `;` or `{` @ `<end>`"},
        ErrorCase{"fn f(x u8) {}", Entry::Item, "error: expected `:` @ `u8`"},
        ErrorCase{"fn f(x: ) {}", Entry::Item,
                  "error: unexpected end of input, expected type @ `)`"},
        ErrorCase{"fn f() {} x", Entry::Item, "error: unexpected token @ `x`"},
        ErrorCase{"impl X for {}", Entry::Item, "error: expected type @ `{}`"},
        ErrorCase{"impl &X for Y {}", Entry::Item, "error: expected a trait, found type @ `for`"},
        ErrorCase{"impl X", Entry::Item, "error: unexpected end of input, expected `{` @ `<end>`"},
        ErrorCase{"struct S;", Entry::Impl, "error: expected `impl` @ `struct`"},
        ErrorCase{"unsafe struct S;", Entry::Impl, "error: expected `impl` @ `struct`"},
        ErrorCase{"", Entry::Item, "error: unexpected end of input, expected item @ `<end>`"},
        ErrorCase{"x y", Entry::Item, "error: expected `!` @ `y`"},
        ErrorCase{"foo!()", Entry::Item, "error: unexpected end of input, expected `;` @ `<end>`"},
        ErrorCase{"use a::;", Entry::Item, "error: expected identifier @ `;`"},
        ErrorCase{"use a::{b c};", Entry::Item, "error: expected `,` @ `c`"},
        ErrorCase{"static X = 1;", Entry::Item, "error: expected `:` @ `=`"},
        ErrorCase{"mod m", Entry::Item,
                  "error: unexpected end of input, expected `;` or `{` @ `<end>`"},
        ErrorCase{"trait T { fn f() }", Entry::Item,
                  "error: unexpected end of input, expected `;` or `{` @ `}`"},
        ErrorCase{"pub(crate) x", Entry::Visibility, "error: unexpected token @ `x`"},
        ErrorCase{"struct", Entry::Visibility, "error: unexpected token @ `struct`"},
        ErrorCase{"#![inner]", Entry::OuterAttrs, "error: unexpected token @ `#`"},
        ErrorCase{"#[a b]", Entry::OuterAttrs, "error: unexpected token @ `b`"},
        ErrorCase{"#[]", Entry::OuterAttrs,
                  "error: unexpected end of input, expected identifier @ `]`"},
        ErrorCase{"\"C\"", Entry::MetaList, "error: expected identifier @ `\"C\"`"},
        ErrorCase{"C packed", Entry::MetaList, "error: expected `,` @ `packed`"},
        ErrorCase{"T", Entry::Generics, "error: expected `<` @ `T`"},
        ErrorCase{"<T: Copy", Entry::Generics,
                  "error: unexpected end of input, expected `,` or `>` @ `<end>`"},
        ErrorCase{"<1>", Entry::Generics, "error: expected identifier @ `1`"},
        ErrorCase{"T Copy", Entry::WherePredicate, "error: expected `:` @ `Copy`"}));

// Deep nesting ends with an error, not with a stack overflow.
struct DeepCase {
  // Written once, ahead of the repeated part; it brings the parser to the place where the nesting
  // starts, as `struct S(` does for a field type.
  const char* prefix;
  const char* open;  // repeated `depth` times
  // The innermost content, written once between the openers and the closers.
  const char* middle;
  const char* close;  // repeated `depth` times
  // Written once after the last closer, to finish what the prefix began. The whole text has to be
  // valid Rust at a small depth, or the shallow half of the test fails.
  const char* suffix;
  Entry entry;

  // Builds the source for a given depth. With the prefix `struct S(`, opener `(`, middle `u8`,
  // closer `)` and suffix `);`, a depth of 2 gives `struct S(((u8)));`. Depth 0 leaves out openers
  // and closers.
  std::string text(int depth) const {
    std::string s = prefix;
    for (int i = 0; i < depth; ++i) s += open;
    s += middle;
    for (int i = 0; i < depth; ++i) s += close;
    return s + suffix;
  }
};

// Prints the pattern at depth 2, for example `use a::{a::{b}};`, which is enough to recognise the
// case. At the depth the test really uses, the text would run to hundreds of thousands of
// characters.
void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.text(2); }

class DeepNesting : public testing::TestWithParam<DeepCase> {};

// Parses each pattern at two depths. 100000 has to be refused and 20 has to be accepted; the real
// limit lies somewhere between and is not pinned here, so it can be moved without touching the
// test. A recursive rule that forgets to count its depth shows up as a crash of the test program,
// not as a failed expectation.
TEST_P(DeepNesting, IsAnErrorNotACrash) {
  const DeepCase& c = GetParam();
  // The text is a temporary that is gone after this statement, while deep is still read below, so
  // nothing used from deep may point into that string.
  Parsed deep = parse_text(c.text(100000), c.entry);
  // The lexer has to get through the same depth by itself. Checking it first makes sure that the
  // failure expected next comes from the parser, and not from text that never became tokens.
  ASSERT_TRUE(deep.lexed->ok) << deep.lexed->error;
  // An ASSERT, because the next line reads tree.error(), which exists only after a failure.
  ASSERT_FALSE(deep.tree.ok());
  // Compares the bare message without the position, so the token at which the parser gives up may
  // change. Any other syntax error at this depth still fails the test.
  EXPECT_EQ(deep.tree.error().message, "nesting is too deep");
  // Moderate nesting still parses.
  Parsed shallow = parse_text(c.text(20), c.entry);
  // Does two jobs: it keeps the limit from being set so low that ordinary code is refused, and it
  // proves that the pattern is well formed, so depth alone explains the error above.
  EXPECT_TRUE(shallow.ok()) << shallow.error();
}

// There is a row for each way of nesting that needs its own depth check. `&` and `fn() -> `
// recurse without any bracket, so counting open groups is not enough. `<T as A>::B` nests through
// the qualified self type. `[u8; {` goes from a type into a block and on through array
// expressions: depth 2 is `type A = [u8; {[u8; {1}]}];`, so the count has to carry over from types
// to expressions. A new recursive rule in the grammar should get a row here.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeepNesting,
    testing::Values(DeepCase{"", "(", "u8", ")", "", Entry::Type},
                    DeepCase{"", "[", "u8", "]", "", Entry::Type},
                    DeepCase{"", "Vec<", "u8", ">", "", Entry::Type},
                    DeepCase{"", "&", "u8", "", "", Entry::Type},
                    DeepCase{"", "fn() -> ", "u8", "", "", Entry::Type},
                    DeepCase{"", "Fn(", "", ")", "", Entry::Type},
                    DeepCase{"", "<", "T", " as A>::B", "", Entry::Type},
                    DeepCase{"", "dyn Tr<", "u8", ">", "", Entry::Type},
                    DeepCase{"", "mod a { ", "", "}", "", Entry::Item},
                    DeepCase{"fn f() ", "{", "", "}", "", Entry::Item},
                    DeepCase{"use ", "a::{", "b", "}", ";", Entry::Item},
                    DeepCase{"struct S(", "(", "u8", ")", ");", Entry::Item},
                    DeepCase{"type A = ", "[u8; {", "1", "}]", ";", Entry::Item},
                    DeepCase{"T: ", "Tr<", "u8", ">", "", Entry::WherePredicate},
                    DeepCase{"<T: ", "Tr<", "u8", ">", ">", Entry::Generics}));

}  // namespace
}  // namespace zarnik::test
