// The syntax helpers of the derive: the projection lifetime's name, the
// three printed forms of generics, where clauses with a predicate added,
// and the projection visibility.
#include <gtest/gtest.h>

#include <string>

#include "support/lexer.h"
#include "syntax/ast.h"
#include "syntax/parse.h"
#include "syntax/printer.h"
#include "syntax/projection_lifetime.h"
#include "syntax/projection_visibility.h"
#include "tokens/builder.h"
#include "zarnik/derive/fresh_names.h"

namespace zarnik::test {
namespace {

// A parsed `struct S<...> where ... { .. }` and its generics.
struct ParsedItem {
  // The tokens stay beside the tree parsed from them, because the tests still need both: they look
  // up the item's name by token index and compare spans with this text.
  Lexed lexed;
  // Holds an error until parse_struct has stored the tokens and parsed them, so an item that was
  // never parsed reads as failed.
  Result<syntax::Tree> tree = Error{};
  // Calls value() on the tree, so a test has to check that the parse succeeded first. The third
  // member is left empty, which means that the item's own generics are printed with nothing
  // inserted.
  syntax::Generics generics() const {
    syntax::ast::Struct s(tree.value().root());
    return syntax::Generics{s.generics(), s.where_clause(), {}};
  }
};

// The head lands between the name and a fixed body, so it can hold generics and a where clause but
// no fields. The head `<T> where` gives `struct S<T> where { a: u8 }`, a clause without
// predicates.
ParsedItem parse_struct(const std::string& head) {
  ParsedItem p{lex("struct S" + head + " { a: u8 }"), Error{}};
  p.tree = syntax::parse(p.lexed.all(), syntax::Entry::Item);
  return p;
}

// The first text is whatever follows `struct S`, which may run on into the where clause and the
// fields.
struct LifetimeCase {
  const char* generics;
  const char* expected;
};

class ProjectionLifetime : public testing::TestWithParam<LifetimeCase> {};

// The item is only lexed, never parsed, so a case may stop after its generics without a body.
TEST_P(ProjectionLifetime, AvoidsEveryPrefix) {
  Lexed item = lex(std::string("struct S") + GetParam().generics);
  String name = projection::FreshNames(item.all()).lifetime("'pin");
  EXPECT_EQ(str(name), GetParam().expected) << GetParam().generics;
}

// A name is taken when any lifetime of the input begins with it, not just when one equals it. With
// `'pin` and `'pin__` present, `'pin` and `'pin_` both begin `'pin__`, and `'pin__` is there
// itself, so the answer is `'pin___`. The shorter `'p` and `'pi` do not begin with `'pin` and take
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectionLifetime,
    testing::Values(LifetimeCase{"", "'pin"}, LifetimeCase{"<'a, T>", "'pin"},
                    LifetimeCase{"<'pin>", "'pin_"}, LifetimeCase{"<'pinned>", "'pin_"},
                    LifetimeCase{"<'pin_a>", "'pin__"}, LifetimeCase{"<'pin, 'pin__>", "'pin___"},
                    LifetimeCase{"<'p, 'pi>", "'pin"},
                    // `'r#pin` is `'pin`.
                    LifetimeCase{"<'r#pin>", "'pin_"}, LifetimeCase{"<'r#pin_a>", "'pin__"},
                    // Binders count wherever they are: where clause, bounds, defaults.
                    LifetimeCase{"<F> where for<'pin> F: Fn(&'pin u8)", "'pin_"},
                    LifetimeCase{"<F: for<'pin_x> Fn(&'pin_x u8)>", "'pin__"},
                    LifetimeCase{"<F = for<'pin> fn(&'pin u8)>", "'pin_"},
                    // Uses count, and so do the fields' own binders.
                    LifetimeCase{"<T> where T: 'static, &'pin (): Copy { a: u8 }", "'pin_"},
                    LifetimeCase{"<'a> { f: for<'pin> fn(&'pin u8), g: &'a u8 }", "'pin_"},
                    LifetimeCase{"(for<'pinned> fn(&'pinned ()));", "'pin_"}));

// The expected texts are Rust source that goes through the lexer before the comparison, so their
// spacing is free but every comma counts.
struct FormCase {
  const char* generics;  // after `struct S`
  const char* decl;      // with `'pin` inserted first
  const char* impl;      // the item's own
  const char* type;      // the item's own
  const char* where;     // with `S<..>: 'pin` appended
};

class GenericsForms : public testing::TestWithParam<FormCase> {};

// Tokens as words, whatever their spacing: copied tokens keep the user's.
std::string words(const TokenBuffer& b) {
  std::string s;
  for (uint32_t i = 0; i < b.size(); ++i) {
    if (!s.empty()) s += ' ';
    const Token& t = b[i];
    if (t.kind == TokenKind::Open || t.kind == TokenKind::Close) {
      s += (t.kind == TokenKind::Open ? "([{" : ")]}")[static_cast<int>(t.delimiter) % 3];
    } else {
      s += view(b.text_of(t));
    }
  }
  return s;
}
// Expected text takes the same path as printed output, so the two compare token by token. Spans
// and the joint or alone spacing of punctuation are not part of the result and need checks of
// their own.
std::string norm(const char* source) { return words(lex(source).tokens); }

// Takes the printer as a function pointer so that the three forms, which share one signature, are
// run and turned into words in the same way.
std::string print(void (*f)(TokenBuilder&, const syntax::Generics&), const syntax::Generics& g) {
  TokenBuffer out;
  TokenBuilder b(out);
  f(b, g);
  return words(out);
}

// For `<T> where T: Copy` the added predicate is `S<T>: 'pin`, the declaration prints `<'pin, T>`,
// and the impl and type forms both print `<T>`.
TEST_P(GenericsForms, PrintEachForm) {
  const FormCase& c = GetParam();
  ParsedItem p = parse_struct(c.generics);
  ASSERT_TRUE(p.tree.ok()) << p.tree.error().message;
  syntax::Generics orig = p.generics();
  TokenBuffer lifetime, pred;
  TokenBuilder(lifetime).q("'pin");
  // The lifetime goes into a copy. The impl and type forms are printed from the untouched original
  // afterwards, which also shows that the insertion did not reach it.
  syntax::Generics proj = orig;
  const TokenBuffer& src = p.lexed.tokens;
  uint32_t ident = syntax::ast::Struct(p.tree->root()).ident();
  // The ranges point into their buffers, so `lifetime`, `pred` and the item's tokens must outlive
  // the printing below. The second range is the single token of the struct's name, from which the
  // bound's `S<..>` is built.
  syntax::insert_lifetime_and_bound(proj, TokenRange{&lifetime, 0, lifetime.size()}, orig,
                                    TokenRange{&src, ident, ident + 1}, pred);
  EXPECT_EQ(print(syntax::print_decl_generics, proj), norm(c.decl));
  EXPECT_EQ(print(syntax::print_impl_generics, orig), norm(c.impl));
  EXPECT_EQ(print(syntax::print_type_generics, orig), norm(c.type));
  TokenBuffer where;
  TokenBuilder wb(where);
  // The predicate is added to the item's own clause. A comma goes between them only when there is
  // a predicate before it and the user wrote none: `T: Copy` and `T: Copy,` print alike, and an
  // empty `where` gets no comma.
  syntax::print_where_clause_with(wb, orig.where_clause, TokenRange{&pred, 0, pred.size()});
  EXPECT_EQ(words(where), norm(c.where));
}

// In the type form a parameter shrinks to its name: `T: Clone + 'a = u8` becomes `T`, and `const
// N: usize = 3` becomes `N`. The impl form drops only the defaults. A trailing comma of the user's
// is kept, and none is added where there was none.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenericsForms,
    testing::Values(FormCase{"", "<'pin>", "", "", "where S: 'pin"},
                    FormCase{"<>", "<'pin>", "", "", "where S: 'pin"},
                    FormCase{"<T>", "<'pin, T>", "<T>", "<T>", "where S<T>: 'pin"},
                    FormCase{"<'a: 'b, 'b, T: Clone + 'a = u8, const N: usize = 3,>",
                             "<'pin, 'a: 'b, 'b, T: Clone + 'a = u8, const N: usize = 3,>",
                             "<'a: 'b, 'b, T: Clone + 'a, const N: usize,>", "<'a, 'b, T, N,>",
                             "where S<'a, 'b, T, N,>: 'pin"},
                    // An empty bound list prints no colon; attributes stay on
                    // declarations and impls, not in the type form.
                    FormCase{"<#[cfg(all())] T:, 'a:>", "<'pin, #[cfg(all())] T, 'a>",
                             "<#[cfg(all())] T, 'a>", "<T, 'a>", "where S<T, 'a>: 'pin"},
                    FormCase{"<T: ?Sized> where T: Copy", "<'pin, T: ?Sized>", "<T: ?Sized>", "<T>",
                             "where T: Copy, S<T>: 'pin"},
                    FormCase{"<T> where T: Copy,", "<'pin, T>", "<T>", "<T>",
                             "where T: Copy, S<T>: 'pin"},
                    FormCase{"<T> where", "<'pin, T>", "<T>", "<T>", "where S<T>: 'pin"}));

TEST(GenericsForms, NewTokensCarryTheCallSiteAndCopiesTheirSpans) {
  ParsedItem p = parse_struct("<T> where T: Copy");
  ASSERT_TRUE(p.tree.ok());
  syntax::Generics g = p.generics();
  TokenBuffer lifetime, out;
  TokenBuilder(lifetime).q("'pin");
  // Set directly rather than through insert_lifetime_and_bound, since only the declaration's
  // printing matters here.
  g.first_lifetime = TokenRange{&lifetime, 0, lifetime.size()};
  TokenBuilder b(out, /*span=*/7);  // a template span must not leak into new tokens
  syntax::print_decl_generics(b, g);
  SpanTable spans(static_cast<uint32_t>(p.lexed.spans.size()));
  // The indexes below rest on this sequence: a lifetime is two tokens, so `<` is 0, the quote 1,
  // `pin` 2, the inserted comma 3 and `T` 4.
  ASSERT_EQ(words(out), norm("<'pin, T>"));
  EXPECT_EQ(span_text(p.lexed, spans, out[0].span), "<");
  EXPECT_EQ(out[3].span, kCallSite);  // the inserted comma
  EXPECT_EQ(span_text(p.lexed, spans, out[4].span), "T");

  TokenBuffer pred, where;
  TokenBuilder(pred).q("X: 'pin");
  TokenBuilder wb(where, 7);
  // A default-constructed clause stands for an item that has none, so the printer must make the
  // keyword itself.
  syntax::print_where_clause_with(wb, syntax::ast::WhereClause(),
                                  TokenRange{&pred, 0, pred.size()});
  EXPECT_EQ(where[0].span, kCallSite);  // `where` made for an item without one
}

struct VisibilityCase {
  const char* vis;
  const char* expected;
};

class ProjectionVisibility : public testing::TestWithParam<VisibilityCase> {};

TEST_P(ProjectionVisibility, NarrowsPubOnly) {
  Lexed lexed = lex(std::string(GetParam().vis) + " struct S;");
  Result<syntax::Tree> tree = syntax::parse(lexed.all(), syntax::Entry::Item);
  ASSERT_TRUE(tree.ok());
  TokenBuffer out;
  // Appends nothing for a private item, so both sides of the comparison are then empty.
  syntax::determine_visibility(syntax::ast::Struct(tree->root()).vis(), out);
  EXPECT_EQ(words(out), norm(GetParam().expected));
  SpanTable spans(static_cast<uint32_t>(lexed.spans.size()));
  for (uint32_t i = 0; i < out.size(); ++i) {
    // Every token of the narrowed `pub` points at `pub`; copies at themselves.
    if (std::string_view(GetParam().vis) == "pub") {
      EXPECT_EQ(span_text(lexed, spans, out[i].group_span), "pub");
    }
  }
}

// Only a bare `pub` changes. The restricted forms come out as written, including the path in
// `pub(in a::b)`.
INSTANTIATE_TEST_SUITE_P(Cases, ProjectionVisibility,
                         testing::Values(VisibilityCase{"pub", "pub(crate)"},
                                         VisibilityCase{"pub(crate)", "pub(crate)"},
                                         VisibilityCase{"pub(super)", "pub(super)"},
                                         VisibilityCase{"pub(self)", "pub(self)"},
                                         VisibilityCase{"pub(in a::b)", "pub(in a::b)"},
                                         VisibilityCase{"", ""}));

}  // namespace
}  // namespace zarnik::test
