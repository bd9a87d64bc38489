// The C entry point as the bridge calls it: the answer through the wire
// equals the handler's own output, and whatever goes wrong (a malformed
// buffer, an allocation failing anywhere) still ends in exactly one answer.
#include <gtest/gtest.h>

#include <string>

#include "support/allocation_failure.h"
#include "support/expand.h"
#include "support/lexer.h"
#include "support/wire_io.h"
#include "tokens/builder.h"
#include "zarnik/engine.h"

namespace zarnik::test {
namespace {

// Splits `#[name(args)] item` like the compiler does for an attribute macro.
std::vector<TokenRange> attribute_streams(const Lexed& lexed) {
  const TokenBuffer& t = lexed.tokens;
  TokenRange args{&t, 0, 0}, item{&t, 0, t.size()};
  if (t.is_punct(0, '#') && t.is_open(1, Delimiter::Bracket)) {
    if (t.is_open(3, Delimiter::Parenthesis)) args = TokenRange{&t, 4, t[3].partner};
    item.begin = t[1].partner + 1;
  }
  return {args, item};
}

struct ThroughWire {
  WireOutput raw;
  std::string problem;  // what the bridge would refuse, if anything
  TokenBuffer tokens;
  std::string text() const { return str(to_source(tokens, 0, tokens.size())); }
};

ThroughWire through_wire(const WireInput& in) {
  ThroughWire r;
  r.raw = call_engine(in);
  r.problem = rebuild_wire_output(r.raw, in.tokens, in.span_count, r.tokens);
  return r;
}

ThroughWire through_wire(uint32_t kind, const char* source) {
  Lexed lexed = lex(source);
  EXPECT_TRUE(lexed.ok) << lexed.error;
  std::vector<TokenRange> streams =
      kind == ZARNIK_MACRO_DERIVE ? std::vector<TokenRange>{lexed.all()} : attribute_streams(lexed);
  return through_wire(encode_wire_input(kind, streams));
}

struct Invocation {
  uint32_t kind;
  const char* source;
};

const Invocation kInvocations[] = {
    {ZARNIK_MACRO_ATTRIBUTE, "#[zarnik(project = P)] pub struct S<T> { #[pin] a: T, b: u8 }"},
    {ZARNIK_MACRO_ATTRIBUTE, "#[zarnik] fn not_a_struct() {}"},
    {ZARNIK_MACRO_DERIVE,
     "#[pin(__private(project_replace))] enum E<'a, T: ?Sized> { A { #[pin] x: &'a T }, B(u8) }"},
    {ZARNIK_MACRO_DERIVE, "#[pin(__private(PinnedDrop))] struct S { #[pin] a: (u8, [u8; 2]) }"},
    {ZARNIK_MACRO_PINNED_DROP,
     "#[pinned_drop] impl<T> PinnedDrop for S<T> { fn drop(self: Pin<&mut Self>) { "
     "let _ = self.project(); println!(\"{}\", 1); } }"},
    {ZARNIK_MACRO_PINNED_DROP, "#[pinned_drop(x)] impl PinnedDrop for S {}"},
};

class ZarnikExpand : public testing::TestWithParam<Invocation> {};

TEST_P(ZarnikExpand, AnswersOnceWithTheHandlersOutput) {
  const Invocation& call = GetParam();
  ThroughWire wire = through_wire(call.kind, call.source);
  EXPECT_EQ(wire.raw.sink_calls, 1);
  ASSERT_EQ(wire.problem, "");
  Expanded direct = call.kind == ZARNIK_MACRO_ATTRIBUTE     ? expand_attribute(call.source)
                    : call.kind == ZARNIK_MACRO_PINNED_DROP ? expand_pinned_drop(call.source)
                                                            : expand_derive(call.source);
  EXPECT_EQ(wire.text(), direct.text());
}

INSTANTIATE_TEST_SUITE_P(Calls, ZarnikExpand, testing::ValuesIn(kInvocations));

const char* const kMalformedVersion =
    ":: core :: compile_error ! {\"internal error of zarnik: malformed input (version)\"}";

TEST(ZarnikExpandMalformed, AnswersWithOneCompileErrorAtTheCallSite) {
  for (size_t n : {size_t(0), size_t(3), size_t(9)}) {
    std::vector<uint32_t> words(n, 0xdeadbeefu);
    WireOutput raw = call_engine(words.data(), words.size(), "\xff");
    EXPECT_EQ(raw.sink_calls, 1);
    TokenBuffer rebuilt;
    ASSERT_EQ(rebuild_wire_output(raw, TokenBuffer(), 1, rebuilt), "");
    EXPECT_EQ(str(to_source(rebuilt, 0, rebuilt.size())), kMalformedVersion);
    for (const Token& t : rebuilt.tokens) EXPECT_EQ(t.group_span, kCallSite);
  }
  // A null buffer with a length of 0 is an empty input, not a crash.
  WireOutput raw = call_engine(nullptr, 0, "");
  EXPECT_EQ(raw.sink_calls, 1);
}

// `lexed` with the text of every identifier `from` (or, with `from` empty,
// of every literal) replaced by `to`: tokens the test lexer cannot write.
Lexed with_text(const Lexed& lexed, std::string_view from, std::string_view to) {
  Lexed edited = lexed;
  edited.tokens = TokenBuffer();
  const TokenBuffer& t = lexed.tokens;
  for (uint32_t i = 0; i < t.size(); ++i) {
    const Token& tok = t[i];
    if (tok.kind == TokenKind::Open) {
      edited.tokens.push_open(tok.delimiter, tok.span, tok.group_span);
    } else if (tok.kind == TokenKind::Close) {
      edited.tokens.push_close(tok.span);
    } else {
      bool hit = from.empty() ? tok.kind == TokenKind::Literal
                              : tok.kind == TokenKind::Ident && t.text_of(tok) == from;
      edited.tokens.push_leaf(tok.kind, hit ? to : t.text_of(tok), tok.span, tok.spacing);
    }
  }
  return edited;
}

TEST(ZarnikExpandMalformed, EmptyLiteralInADropBodyAttribute) {
  // `#[a = x . <literal with empty text>]` once made the expression parser
  // read past the literal's text.
  Lexed lexed =
      lex("#[pinned_drop] #[a = x . 0] impl PinnedDrop for S { fn drop(self: Pin<&mut Self>) {} }");
  ASSERT_TRUE(lexed.ok);
  Lexed edited = with_text(lexed, "", "");
  ThroughWire wire =
      through_wire(encode_wire_input(ZARNIK_MACRO_PINNED_DROP, attribute_streams(edited)));
  ASSERT_EQ(wire.problem, "");
  EXPECT_EQ(wire.text(),
            ":: core :: compile_error ! {\"internal error of zarnik: malformed input (literal)\"}");
}

TEST(ZarnikExpand, DollarCrateStaysACopy) {
  // From a declarative macro: `impl PinnedDrop for $crate::S<T>`. `$crate`
  // must stay a copy of its token: the compiler resolves it by its span,
  // which the bridge cannot make anew. (Found by fuzzing.)
  Lexed lexed =
      lex("#[pinned_drop] impl<T> PinnedDrop for dollar_crate::S<T> { "
          "fn drop(self: Pin<&mut Self>) { let _: Option<Self> = None; } }");
  ASSERT_TRUE(lexed.ok);
  Lexed edited = with_text(lexed, "dollar_crate", "$crate");
  ThroughWire wire =
      through_wire(encode_wire_input(ZARNIK_MACRO_PINNED_DROP, attribute_streams(edited)));
  ASSERT_EQ(wire.problem, "");
  EXPECT_NE(wire.text().find("for $crate :: S < T >"), std::string::npos) << wire.text();
  EXPECT_NE(wire.text().find("Option < Self >"), std::string::npos) << wire.text();
}

// Raw identifiers the compiler refuses, which it reports itself and still
// hands over: the answer is the expansion, as for any name, and each of them
// in it is a copy of its input token (the bridge cannot make one anew), also
// where `Self` is replaced by a self type that holds one.
TEST(ZarnikExpand, RefusedRawIdentifiersAreExpandedAsCopies) {
  const Invocation kRefused[] = {
      {ZARNIK_MACRO_ATTRIBUTE,
       "#[zarnik(project_replace)] struct S<T> { #[pin] r#self: Box<r#Self>, r#_: "
       "PhantomData<(r#crate::X, r#super::Y, T)> }"},
      {ZARNIK_MACRO_DERIVE,
       "#[pin(__private(project = P))] struct r#Self<T> { #[pin] a: Option<Box<Self>>, b: T }"},
      {ZARNIK_MACRO_DERIVE, "#[pin(__private())] enum E { r#Self { #[pin] r#self: r#Self } }"},
      {ZARNIK_MACRO_PINNED_DROP,
       "#[pinned_drop] impl PinnedDrop for S<r#Self> { fn drop(self: Pin<&mut r#Self>) { "
       "r#Self::check(&r#self.a, Self::N); m!(r#self, r#Self); } }"},
  };
  for (const Invocation& call : kRefused) {
    ThroughWire wire = through_wire(call.kind, call.source);
    ASSERT_EQ(wire.problem, "") << call.source;
    EXPECT_EQ(wire.text().find("internal error"), std::string::npos) << wire.text();
    Expanded direct = call.kind == ZARNIK_MACRO_ATTRIBUTE     ? expand_attribute(call.source)
                      : call.kind == ZARNIK_MACRO_PINNED_DROP ? expand_pinned_drop(call.source)
                                                              : expand_derive(call.source);
    EXPECT_EQ(wire.text(), direct.text());
  }
}

// The sink of the allocation tests: the bridge's copy of the answer is not
// the engine's, so it never fails.
void capture_unarmed(void* context, const uint32_t* w, size_t n, const uint8_t* text, size_t len) {
  AllocationFailurePause pause;
  WireOutput& out = *static_cast<WireOutput*>(context);
  ++out.sink_calls;
  out.words.assign(w, w + n);
  out.text.assign(reinterpret_cast<const char*>(text), len);
}

// Fails allocation k, k = 0, 1, ... of one expansion (with `every_after`,
// also all that follow it) until an expansion no longer reaches it; each
// must answer exactly once: the expansion itself, the out-of-memory error,
// or (only when allocations keep failing) nothing, for the bridge to report.
void check_allocation_failures(bool every_after) {
  if (!allocation_failure_available()) GTEST_SKIP() << "operator new cannot fail on demand here";
  Lexed lexed = lex("#[zarnik(project_replace)] struct S<T> { #[pin] a: T, b: Vec<u8> }");
  ASSERT_TRUE(lexed.ok);
  WireInput in = encode_wire_input(ZARNIK_MACRO_ATTRIBUTE, attribute_streams(lexed));
  std::string expected = through_wire(in).text();
  const std::string oom =
      ":: core :: compile_error ! {\"internal error of zarnik: out of memory\"}";
  int errors = 0, empty = 0;
  long k = 0;
  for (;; ++k) {
    WireOutput raw;
    arm_allocation_failure(k, every_after);
    zarnik_expand(in.words.data(), in.words.size(),
                  reinterpret_cast<const uint8_t*>(in.text.data()), in.text.size(), capture_unarmed,
                  &raw);
    bool reached = disarm_allocation_failure();
    ASSERT_EQ(raw.sink_calls, 1) << "failing allocation " << k;
    TokenBuffer rebuilt;
    std::string problem = rebuild_wire_output(raw, in.tokens, in.span_count, rebuilt);
    std::string text = str(to_source(rebuilt, 0, rebuilt.size()));
    if (!reached) {
      EXPECT_EQ(problem, "");
      EXPECT_EQ(text, expected);
      break;
    }
    if (problem == "the engine failed" && every_after) {
      ++empty;
      continue;
    }
    ASSERT_EQ(problem, "") << "failing allocation " << k;
    EXPECT_EQ(text, oom) << "failing allocation " << k;
    ++errors;
  }
  // A single failure always leaves enough for the error; when allocations
  // keep failing, the error cannot be built either.
  EXPECT_GT(every_after ? empty : errors, 0);
  EXPECT_GT(k, 10) << "the attribute makes more allocations than that";
}

TEST(ZarnikExpandAllocationFailure, OneFailedAllocationGivesTheOutOfMemoryError) {
  check_allocation_failures(false);
}

TEST(ZarnikExpandAllocationFailure, FailingFromThereOnGivesAnErrorOrNothing) {
  check_allocation_failures(true);
}

}  // namespace
}  // namespace zarnik::test
