// The `Self` replacement and its token helpers: every rewrite rule on small
// fixtures (types, expressions, patterns, macro tokens, nested items), the
// spans the replacements carry, and the helpers `respan_tokens`, `respan`
// and `prepend_underscore_to_self`.
#include "utils/replace_receiver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/kind_names.h"
#include "support/lexer.h"
#include "support/respan_node.h"
#include "support/token_text.h"
#include "syntax/parse.h"
#include "tokens/builder.h"
#include "utils/self_tokens.h"

namespace zarnik::test {
namespace {

// The rewrite alone, as the tokens that the tree graft must agree with.
void replace_self(syntax::NodeRef node, TokenRange self_ty, TokenBuffer& out) {
  // The visitor only records what to change in `edits`, and the node's tokens stay as they are.
  // `apply` then writes the range [begin, end) to `out` with the edits worked in, so nothing
  // reaches `out` before the last line.
  syntax::Edits edits;
  utils::ReplaceReceiver rr(self_ty, edits);
  rr.visit(node);
  edits.apply(node.tokens(), node.begin(), node.end(), out);
}

using syntax::Entry;

// The self type and the code lexed as one source, so that every span of the
// output can be read back: tokens [0, n) are the self type.
struct Replaced {
  // The parsed tree and the self type's range both point into `lexed.tokens`, and the spans in
  // `out` lead back to this source. It therefore has to live as long as the result that is checked
  // against it.
  Lexed lexed;
  SpanTable spans;
  TokenBuffer out;
  std::string parse_error;  // of the code, when it did not parse

  std::string text() const { return token_text(out); }
  // Gives the source text behind the span of output token `i`, not the token's own text. A renamed
  // `__self` thus reads back as `self`, and each token of a copied self type as `Self`.
  std::string_view span_text_of(uint32_t i) const { return span_text(lexed, spans, out[i].span); }
};

// Lexes, parses and rewrites one fixture. The result sits on the heap, so the buffers that ranges
// and references point into do not move when it is returned.
std::unique_ptr<Replaced> replace(std::string_view self_ty, std::string_view code, Entry entry) {
  auto r = std::make_unique<Replaced>();
  // The self type is lexed alone just to count its tokens: `Foo<T>` gives 4, so the code starts at
  // token 4 of the joint source. The newline between the two keeps `Foo` and `self` from lexing as
  // one word.
  uint32_t n = lex(self_ty).tokens.size();
  r->lexed = lex(std::string(self_ty) + "\n" + std::string(code));
  r->spans = SpanTable(static_cast<uint32_t>(r->lexed.spans.size()));
  const TokenBuffer& t = r->lexed.tokens;
  // Parsing starts at `n`, so the self type in front never becomes part of the tree and is not
  // rewritten itself.
  Result<syntax::Tree> tree = syntax::parse(t, n, t.size(), entry);
  if (!tree) {
    // On a parse failure `out` stays empty. A test that skips `parse_error` sees a text mismatch
    // instead of the parser's message.
    r->parse_error = str(tree.error().message);
    return r;
  }
  replace_self(tree->root(), TokenRange{&t, 0, n}, r->out);
  return r;
}

// One row of a rewrite table. `entry` selects the grammar for both the fixture and its result, so
// the two must be code of the same kind.
struct Case {
  const char* self_ty;
  Entry entry;
  const char* code;
  const char* expected;  // nullptr: unchanged
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing parameter, so a
// failure shows the fixture's code rather than the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.code; }

class ReplaceSelf : public testing::TestWithParam<Case> {};

TEST_P(ReplaceSelf, RewritesTheCode) {
  const Case& c = GetParam();
  std::unique_ptr<Replaced> r = replace(c.self_ty, c.code, c.entry);
  ASSERT_EQ(r->parse_error, "");
  // Both sides go through `token_text`, so the layout of the expected string does not have to
  // match the fixture's. A null `expected` compares the output with the input itself.
  EXPECT_EQ(r->text(), token_text(c.expected != nullptr ? c.expected : c.code));
  // The rewritten code is still code of the same kind.
  Result<syntax::Tree> again = syntax::parse(r->out, 0, r->out.size(), c.entry);
  // This guards against a rewrite that has the right tokens for the table but cannot be read in
  // its place, such as `Foo<T> { a: 1 }` where an expression needs `Foo::<T> { a: 1 }`. The
  // streamed error is evaluated only when the check fails.
  EXPECT_TRUE(again.ok()) << again.error().message << "\n  in: " << r->text();
}

constexpr Entry kType = Entry::Type;
constexpr Entry kStmts = Entry::Stmts;
constexpr Entry kItem = Entry::Item;

// In a type, a lone `Self` becomes the self type as written, while one that heads a longer path is
// wrapped in angle brackets. `Self::Assoc::Deeper<Self>` shows both: the first gives `<Foo<T>>`,
// the argument gives plain `Foo<T>`.
INSTANTIATE_TEST_SUITE_P(
    Types, ReplaceSelf,
    testing::Values(
        Case{"Foo<T>", kType, "Self", "Foo<T>"},
        Case{"Foo<T>", kType, "Option<Box<Self>>", "Option<Box<Foo<T>>>"},
        Case{"Foo<'a, T>", kType, "&'a mut [Self; 2]", "&'a mut [Foo<'a, T>; 2]"},
        Case{"Foo<T>", kType, "Self::Assoc", "<Foo<T>>::Assoc"},
        Case{"Foo<T>", kType, "Self::Assoc::Deeper<Self>", "<Foo<T>>::Assoc::Deeper<Foo<T>>"},
        // Only the inner `Self` of a qualified path is replaced.
        Case{"Foo<T>", kType, "<Self as Iterator>::Item", "<Foo<T> as Iterator>::Item"},
        // A leading `::` or generic arguments make it some other `Self`.
        Case{"Foo<T>", kType, "::Self", nullptr}, Case{"Foo<T>", kType, "Self<u8>", nullptr},
        Case{"Foo<T>", kType, "fn(Self) -> Self", "fn(Foo<T>) -> Foo<T>"},
        Case{"Foo<T>", kType, "Box<dyn Fn(&Self) -> Option<Self> + Send>",
             "Box<dyn Fn(&Foo<T>) -> Option<Foo<T>> + Send>"},
        Case{"Foo<T>", kType, "impl Iterator<Item = Self>", "impl Iterator<Item = Foo<T>>"},
        Case{"Foo<T>", kType, "(Self, PhantomData<Self>)", "(Foo<T>, PhantomData<Foo<T>>)"},
        Case{"Foo", kType, "Vec<Self>", "Vec<Foo>"},
        // The compiler reads the raw `Self` it refuses as `Self`.
        Case{"Foo<T>", kType, "Option<r#Self>", "Option<Foo<T>>"}));

// Three forms of the self type meet here. `Self::CONST` and `Self::new()` take `<Foo<T>>::`. A
// `Self` that stands alone, is called or heads a struct literal takes the turbofish `Foo::<T>`,
// and so does `Self::Variant { x: 1 }`. Types inside expressions, such as a cast's argument, take
// plain `Foo<T>`. Without generics the turbofish vanishes, but `<Foo>::cleanup` keeps its
// brackets.
INSTANTIATE_TEST_SUITE_P(
    Expressions, ReplaceSelf,
    testing::Values(Case{"Foo<T>", kStmts, "self.field.push(1);", "__self.field.push(1);"},
                    Case{"Foo<T>", kStmts, "let this = self; consume(self);",
                         "let this = __self; consume(__self);"},
                    Case{"Foo<T>", kStmts, "Self::cleanup(self);", "<Foo<T>>::cleanup(__self);"},
                    Case{"Foo", kStmts, "Self::cleanup(self);", "<Foo>::cleanup(__self);"},
                    Case{"Foo", kStmts, "r#Self::cleanup(&r#self);", "<Foo>::cleanup(&__self);"},
                    // A path of more than one segment keeps its `self`.
                    Case{"Foo<T>", kStmts, "self::module::item(); crate::m::f(self);",
                         "self::module::item(); crate::m::f(__self);"},
                    Case{"Foo<T>", kStmts, "let n = Self::CONST + Self::new().len();",
                         "let n = <Foo<T>>::CONST + <Foo<T>>::new().len();"},
                    Case{"Foo<T>", kStmts, "let s = Self { a: 1, ..Self::default() };",
                         "let s = Foo::<T> { a: 1, ..<Foo<T>>::default() };"},
                    Case{"Foo", kStmts, "let s = Self { a };", "let s = Foo { a };"},
                    Case{"Foo<T>", kStmts, "let v = Self(a, b); let u = Self;",
                         "let v = Foo::<T>(a, b); let u = Foo::<T>;"},
                    Case{"Foo<T>", kStmts, "let e = Self::Variant { x: 1 };",
                         "let e = Foo::<T>::Variant { x: 1 };"},
                    Case{"crate::m::Foo<T>", kStmts, "let s = Self { a };",
                         "let s = crate::m::Foo::<T> { a };"},
                    Case{"Foo<T>", kStmts,
                         "let p = x.cast::<Self>(); let v: Vec<Self> = Vec::new();",
                         "let p = x.cast::<Foo<T>>(); let v: Vec<Foo<T>> = Vec::new();"},
                    Case{"Foo<T>", kStmts, "let f = |x: &Self| self.len() + x.len();",
                         "let f = |x: &Foo<T>| __self.len() + x.len();"},
                    Case{"Foo<T>", kStmts, "{ let inner = self; { drop(inner) } }",
                         "{ let inner = __self; { drop(inner) } }"},
                    Case{"Foo<T>", kStmts,
                         "if let Some(x) = self.take() { return; } else { self.reset() }",
                         "if let Some(x) = __self.take() { return; } else { __self.reset() }"},
                    Case{"Foo<T>", kStmts, "while self.pending() > 0 { self.step(); }",
                         "while __self.pending() > 0 { __self.step(); }"},
                    Case{"Foo<T>", kStmts, "let size = core::mem::size_of::<Self>() as u32;",
                         "let size = core::mem::size_of::<Foo<T>>() as u32;"},
                    // Attribute arguments are left alone; the statement is not.
                    Case{"Foo<T>", kStmts, "#[cfg(feature = \"self\")] let s = self;",
                         "#[cfg(feature = \"self\")] let s = __self;"}));

// What follows the path decides its form, even within one match: `Self::A` becomes `<Foo<T>>::A`,
// but `Self::B(x)` and `Self::C { z, .. }` become `Foo::<T>::B(x)` and `Foo::<T>::C { z, .. }`.
// The scrutinee is an expression, so its `self` is renamed as usual.
INSTANTIATE_TEST_SUITE_P(
    Patterns, ReplaceSelf,
    testing::Values(
        Case{"Foo<T>", kStmts,
             "match self.project() { Self::A => {} Self::B(x) => {} Self::C { z, .. } => {} }",
             "match __self.project() { <Foo<T>>::A => {} Foo::<T>::B(x) => {} "
             "Foo::<T>::C { z, .. } => {} }"},
        Case{"Foo<T>", kStmts, "let Self { a, b: _ } = self;",
             "let Foo::<T> { a, b: _ } = __self;"},
        Case{"Foo<T>", kStmts, "let Self(x) = self;", "let Foo::<T>(x) = __self;"},
        Case{"Foo<T>", kStmts, "let Self::Some(v) = self.state() else { return };",
             "let Foo::<T>::Some(v) = __self.state() else { return };"},
        Case{"Foo<T>", kStmts, "if let Self::Done = *self { }",
             "if let <Foo<T>>::Done = *__self { }"},
        // A unit struct matched by its bare name.
        Case{"Foo<T>", kStmts, "match *self { Self => {} }", "match *__self { Foo::<T> => {} }"}));

// Macro arguments are bare tokens, so only neighbouring tokens can guide the rewrite. `Self`
// before `::` gets brackets, and elsewhere it is the plain self type, even in `Self { a }`, which
// takes no turbofish here. A `fn` token at any depth leaves the whole argument alone: in the
// closure case the last `self` stays although it stands outside the inner `fn`.
INSTANTIATE_TEST_SUITE_P(
    Macros, ReplaceSelf,
    testing::Values(
        Case{"Foo<T>", kStmts, "println!(\"{}\", self.x);", "println!(\"{}\", __self.x);"},
        Case{"Foo<T>", kStmts, "m!(Self::new(), Self { a }, self.a, where Self: Sized);",
             "m!(<Foo<T>>::new(), Foo<T> { a }, __self.a, where Foo<T>: Sized);"},
        // Every `self` token, whatever surrounds it.
        Case{"Foo<T>", kStmts, "m!(self::m, &self, [self]);", "m!(__self::m, &__self, [__self]);"},
        // A joint `:` that does not start `::` gets no angle brackets.
        Case{"Foo<T>", kStmts, "m!(Self:=x);", "m!(Foo<T>:=x);"},
        Case{"Foo<T>", kStmts, "m!(fn f(&self) -> Self { self });", nullptr},
        // A raw keyword is no keyword: `r#fn` is a name.
        Case{"Foo<T>", kStmts, "m!(r#fn, r#Self, r#self);", "m!(r#fn, Foo<T>, __self);"},
        Case{"Foo<T>", kStmts, "m!({ let f = || { fn g() {} }; self });", nullptr},
        Case{"Foo<T>", kStmts, "let v: m!(Self) = m!(self);", "let v: m!(Foo<T>) = m!(__self);"},
        Case{"Foo<T>", kStmts, "match x { m!(Self) => {} }", "match x { m!(Foo<T>) => {} }"},
        Case{"Foo<T>", kStmts, "macro_rules! get { () => { self.x + Self::N } }",
             "macro_rules! get { () => { __self.x + <Foo<T>>::N } }"},
        Case{"Foo<T>", kStmts, "macro_rules! def { () => { fn f(self) {} } }", nullptr},
        Case{"Foo<T>", kStmts, "tracing::debug!(target: \"drop\", len = self.len());",
             "tracing::debug!(target: \"drop\", len = __self.len());"}));

// Items bring their own meaning of `Self` and `self`, so the walk stops at them and resumes after
// them: in the first case the body of `helper` stays, but the call `helper(self)` behind it is
// rewritten. Constants, statics and `use` count as items too.
INSTANTIATE_TEST_SUITE_P(
    NestedItems, ReplaceSelf,
    testing::Values(
        Case{"Foo<T>", kStmts, "fn helper(&self) -> Self { Self::new(self) } helper(self);",
             "fn helper(&self) -> Self { Self::new(self) } helper(__self);"},
        Case{"Foo<T>", kStmts, "impl Bar { fn f(self) -> Self { self } }", nullptr},
        Case{"Foo<T>", kStmts, "struct Local { me: Box<Self> } trait Tr { fn g(&self); }", nullptr},
        Case{"Foo<T>", kStmts, "const N: usize = Self::N; static S: u8 = 0; use self::x;", nullptr},
        Case{"Foo<T>", kStmts, "mod m { fn f() -> Self { Self } }", nullptr},
        // A closure is an expression, not an item.
        Case{"Foo<T>", kStmts, "let g = move || { fn inner(s: Self) {} self };",
             "let g = move || { fn inner(s: Self) {} __self };"}));

// The derive walks the whole item: the root is entered although it is one.
INSTANTIATE_TEST_SUITE_P(
    Items, ReplaceSelf,
    testing::Values(
        Case{"Foo<T>", kItem,
             "struct Foo<T> where Self: Sized { a: Option<Box<Self>>, b: [u8; Self::N] }",
             "struct Foo<T> where Foo<T>: Sized { a: Option<Box<Foo<T>>>, b: [u8; <Foo<T>>::N] }"},
        Case{"E", kItem, "enum E { A(Box<Self>), B { next: Option<Self> } = Self::X as isize }",
             "enum E { A(Box<E>), B { next: Option<E> } = <E>::X as isize }"},
        Case{"Foo<T>", kItem, "struct Foo<T: Tr<Self>> { f: m!(Self) }",
             "struct Foo<T: Tr<Foo<T>>> { f: m!(Foo<T>) }"},
        // `pub(in self)` names a module: it is kept.
        Case{"Foo", kItem, "struct Foo { pub(in self) a: u8, pub(self) b: Self }",
             "struct Foo { pub(in self) a: u8, pub(self) b: Foo }"}));

// The output is Option < Box < Foo < T > > >, so tokens 4 to 7 are the copy. Token 8 is the first
// bracket that was already in the input and must not take the span of `Self`.
TEST(ReplaceSelfSpans, ACopyOfTheSelfTypeCarriesTheSpanOfTheSelfItReplaces) {
  std::unique_ptr<Replaced> r = replace("Foo<T>", "Option<Box<Self>>", kType);
  ASSERT_EQ(r->text(), token_text("Option<Box<Foo<T>>>"));
  for (uint32_t i = 4; i < 8; ++i) EXPECT_EQ(r->span_text_of(i), "Self") << i;
  EXPECT_EQ(r->span_text_of(8), ">");
}

TEST(ReplaceSelfSpans, QualifiedAndExpressionPathsMixSelfSpansWithCallSiteSeparators) {
  std::unique_ptr<Replaced> r = replace("Foo<T>", "Self::new(); Self::A { a };", kStmts);
  ASSERT_EQ(r->text(), token_text("<Foo<T>>::new(); Foo::<T>::A { a };"));
  // < Foo < T > > : : new ( ) ; Foo : : < T > : : A { a } ;
  for (uint32_t i : {0u, 1u, 2u, 3u, 4u, 5u}) EXPECT_EQ(r->span_text_of(i), "Self") << i;
  // The `::` that followed `Self` keeps its own span.
  EXPECT_EQ(r->span_text_of(6), ":");
  // The second statement begins here. Unlike the qualified form above, the expression path does
  // not keep the `::` that followed `Self`: tokens 18 and 19 are new, while `A` at 20 still has
  // its own span.
  EXPECT_EQ(r->span_text_of(12), "Self");
  EXPECT_EQ(r->out[13].span, kCallSite);  // inserted `::` before `<`
  EXPECT_EQ(r->out[14].span, kCallSite);
  EXPECT_EQ(r->span_text_of(15), "Self");
  EXPECT_EQ(r->out[18].span, kCallSite);  // new `::` after the self type
  EXPECT_EQ(r->out[19].span, kCallSite);
  EXPECT_EQ(r->span_text_of(20), "A");
}

// The new name is longer than the text its span covers. Token 0 comes from the expression rewrite
// and token 7 from the macro's token rewrite, and both must point at the `self` in the source.
TEST(ReplaceSelfSpans, RenamedSelfKeepsItsSpan) {
  std::unique_ptr<Replaced> r = replace("Foo", "self.x; m!(self);", kStmts);
  ASSERT_EQ(r->text(), token_text("__self.x; m!(__self);"));
  EXPECT_EQ(r->span_text_of(0), "self");
  EXPECT_EQ(r->span_text_of(7), "self");
}

TEST(ReplaceSelfSpans, AnUntouchedMacroKeepsEveryTokenAsItCame) {
  std::unique_ptr<Replaced> r = replace("Foo", "m!(a, (b), [c] { d });", kStmts);
  const TokenBuffer& in = r->lexed.tokens;
  ASSERT_EQ(r->text(), token_text("m!(a, (b), [c] { d });"));
  const uint32_t first = 1;  // the code's tokens follow the self type `Foo`
  // Equal text would not tell a copied token from a rebuilt one, so the origin and both spans are
  // compared for every token. `m` at output 0 must have origin 1, and so on to the final `;`.
  for (uint32_t i = 0; i < r->out.size(); ++i) {
    EXPECT_EQ(r->out[i].origin, first + i) << i;
    EXPECT_EQ(r->out[i].span, in[first + i].span) << i;
    EXPECT_EQ(r->out[i].group_span, in[first + i].group_span) << i;
  }
}

TEST(ReplaceSelfSpans, ARewrittenMacroKeepsItsGroupsSpansAndUnchangedGroupsAsCopies) {
  std::unique_ptr<Replaced> r = replace("Foo", "m!((self), [x]);", kStmts);
  const TokenBuffer& in = r->lexed.tokens;
  ASSERT_EQ(r->text(), token_text("m!((__self), [x]);"));
  // m ! ( ( __self ) , [ x ] ) ;   the code's tokens start at input index 1
  EXPECT_EQ(r->out[2].origin, 3u);  // the macro's own group stays the input's
  EXPECT_EQ(r->out[10].origin, 11u);
  // The index `i + 1` works because the rename swaps one token for one, so output and input stay a
  // single token apart throughout. A self type of several tokens in place of `self` would shift
  // what follows.
  for (uint32_t i : {3u, 5u}) {  // the group that changed: new tokens, the same spans
    // `kNone` marks a token that is no longer a copy of an input token, and here both delimiters
    // of the changed group carry it.
    EXPECT_EQ(r->out[i].origin, kNone) << i;
    EXPECT_EQ(r->out[i].span, in[i + 1].span) << i;
    EXPECT_EQ(r->out[i].group_span, in[i + 1].group_span) << i;
  }
  EXPECT_EQ(r->out[7].origin, 8u);  // the untouched group is a copy
  EXPECT_EQ(r->out[9].origin, 10u);
}

// Calls the token rewrite directly, without a tree. The return value and the output are separate
// promises: when nothing changes the result is false, yet `out` still receives a full copy. Names
// are matched whole, so `self_` and `myself` do not count.
TEST(ReplaceReceiver, VisitTokenStreamReportsWhetherItChangedAnything) {
  Lexed self_ty = lex("Foo<T>");
  syntax::Edits edits;
  utils::ReplaceReceiver rr(self_ty.all(), edits);
  struct {
    const char* tokens;
    bool changed;
    const char* out;
  } cases[] = {
      {"a + b (c) [d {e}]", false, "a + b (c) [d {e}]"},
      {"self_ myself Self_", false, "self_ myself Self_"},
      {"[{ (self) }]", true, "[{ (__self) }]"},
      {"Self::A::new", true, "<Foo<T>>::A::new"},
      {"Self : Sized", true, "Foo<T>: Sized"},
  };
  for (const auto& c : cases) {
    Lexed l = lex(c.tokens);
    TokenBuffer out;
    EXPECT_EQ(rr.visit_token_stream(l.tokens, 0, l.tokens.size(), out), c.changed) << c.tokens;
    EXPECT_EQ(token_text(out), token_text(c.out)) << c.tokens;
    // A change deep inside, as in `[{ (self) }]`, touches the groups around it as well, and their
    // delimiters must still pair up.
    EXPECT_TRUE(out.balanced());
  }
}

// In an expression `Foo<T>` would read as a comparison, hence the `::` before the arguments of
// each path segment. Arguments themselves are types and stay as written, so the inner `Box<dyn
// Fn(u8) -> u8>` gets none, and an existing `::<` is not doubled. For `<X<u8> as Tr<T>>::Out<T>`
// only the trait path and what follows remain.
TEST(ReplaceReceiver, SelfTyExprPathInsertsTurbofishesAndDropsAQualifiedSelf) {
  struct {
    const char* self_ty;
    const char* expr;
  } cases[] = {
      {"Foo", "Foo"},
      {"Foo<'a, T, 3>", "Foo::<'a, T, 3>"},
      {"a::Foo<T>::Bar<U>", "a::Foo::<T>::Bar::<U>"},
      {"Foo::<T>", "Foo::<T>"},
      {"Foo<Box<dyn Fn(u8) -> u8>, T>", "Foo::<Box<dyn Fn(u8) -> u8>, T>"},
      {"::m::Foo<[u8; 4]>", "::m::Foo::<[u8; 4]>"},
      {"<X<u8> as Tr<T>>::Out<T>", "Tr::<T>::Out::<T>"},
  };
  for (const auto& c : cases) {
    Lexed l = lex(c.self_ty);
    syntax::Edits edits;
    utils::ReplaceReceiver rr(l.all(), edits);
    TokenBuffer out;
    TokenBuilder b(out);
    rr.self_ty_expr_path(b, 1);
    EXPECT_EQ(token_text(out), token_text(c.expr)) << c.self_ty;
  }
}

// A group counts as top level through its delimiters: tokens 1 and 4 take the new span, while `b`
// and `c` between them keep theirs. The group's own span changes with the delimiters.
TEST(RespanHelpers, RespanTokensSetsTopLevelSpansOnly) {
  Lexed l = lex("a (b c) ::");
  TokenBuffer out;
  utils::respan_tokens(l.all(), 42, out);
  ASSERT_EQ(out.size(), l.tokens.size());
  // a ( b c ) : :
  for (uint32_t i : {0u, 1u, 4u, 5u, 6u}) EXPECT_EQ(out[i].span, 42u) << i;
  EXPECT_EQ(out[1].group_span, 42u);
  EXPECT_EQ(out[2].span, l.tokens[2].span);
  EXPECT_EQ(out[3].span, l.tokens[3].span);
  // The first `:` must stay joint, or the pair would no longer read as `::`.
  EXPECT_EQ(out[5].spacing, Spacing::Joint);
}

// Angle brackets are ordinary tokens and not groups, so `<` and `>` at 1 and 7 are respanned along
// with the parentheses at 2 and 6. `u8` at 3 lies inside the parentheses and keeps its span.
TEST(RespanHelpers, RespanParsesTheNodeBackAsTheSameKind) {
  Lexed l = lex("Vec<(u8, T)>");
  Result<syntax::Tree> tree = syntax::parse(l.all(), Entry::Type);
  ASSERT_TRUE(tree.ok()) << tree.error().message;
  Result<utils::RespannedNode> r = utils::respan(tree->root(), 7);
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_TRUE(r->node().is(syntax::NodeKind::PathType));
  const TokenBuffer& t = *r->tokens;
  EXPECT_EQ(token_text(t), token_text("Vec<(u8, T)>"));
  for (uint32_t i : {0u, 1u, 2u, 6u, 7u}) EXPECT_EQ(t[i].span, 7u) << i;
  EXPECT_EQ(t[3].span, l.tokens[3].span);
}

// Covers both overloads. The first renames the token in the buffer it is given, which is why it
// works on a copy. `__self` at index 4 is not prefixed a second time.
TEST(RespanHelpers, PrependUnderscoreRenamesOnlySelf) {
  Lexed l = lex("self Self self_ myself __self");
  TokenBuffer copy = l.tokens;
  for (uint32_t i = 0; i < copy.size(); ++i) {
    EXPECT_EQ(utils::prepend_underscore_to_self(copy, i), i == 0) << i;
  }
  EXPECT_EQ(token_text(copy), token_text("__self Self self_ myself __self"));
  EXPECT_EQ(copy[0].span, l.tokens[0].span);

  // The second overload leaves the tokens alone and records the rename, which shows only once
  // `apply` has run. The refused call for `Self` must record nothing, as the output confirms.
  syntax::Edits edits;
  EXPECT_TRUE(utils::prepend_underscore_to_self(l.tokens, 0, edits));
  EXPECT_FALSE(utils::prepend_underscore_to_self(l.tokens, 1, edits));
  TokenBuffer out;
  edits.apply(l.tokens, 0, l.tokens.size(), out);
  EXPECT_EQ(token_text(out), token_text("__self Self self_ myself __self"));
  EXPECT_EQ(out[0].span, l.tokens[0].span);
}

}  // namespace
}  // namespace zarnik::test
