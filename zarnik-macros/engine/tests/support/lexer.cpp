// The test lexer: Rust source text to the token trees the compiler hands a
// procedural macro, with one byte-range span per token. It follows what
// `proc_macro` shows for the same text (checked against the compiler):
// punctuation one character at a time with joint/alone spacing, lifetimes as
// a joint `'` plus an identifier that both carry the lifetime's bytes, doc
// comments as `#[doc = "..."]` whose tokens all carry the comment's bytes,
// and `\r\n` inside literals and doc comments read as `\n`.
#include "support/lexer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace zarnik::test {
namespace {

// Classes of ASCII bytes, one bit each, looked up in a table so that the
// hot loops (spaces, identifiers, punctuation, doc text) test one bit per
// byte. Bytes from 0x80 on are in no class: non-ASCII text takes the slow
// paths, which know about non-ASCII whitespace.
enum LexerClass : uint8_t {
  kLexIdentStart = 1,     // a-z A-Z _
  kLexIdentContinue = 2,  // an identifier start or a digit
  kLexOperator = 4,       // =<>!~+-*/%^&|@.,;:#$?
  kLexSpace = 8,          // space, \t, \n, \r, \v, \f
  kLexDocPlain = 16,      // printable and kept as it is in a doc string
};

struct LexerClassTable {
  uint8_t bits[256];
};

constexpr LexerClassTable make_lexer_class_table() {
  LexerClassTable t{};
  for (int c = 0; c < 256; ++c) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    bool digit = c >= '0' && c <= '9';
    if (letter) t.bits[c] |= kLexIdentStart;
    if (letter || digit) t.bits[c] |= kLexIdentContinue;
    if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"' && c != '\'') t.bits[c] |= kLexDocPlain;
  }
  constexpr char kOperators[] = "=<>!~+-*/%^&|@.,;:#$?";
  for (size_t k = 0; k + 1 < sizeof kOperators; ++k) {
    t.bits[static_cast<unsigned char>(kOperators[k])] |= kLexOperator;
  }
  constexpr char kSpaces[] = " \t\n\r\v\f";
  for (size_t k = 0; k + 1 < sizeof kSpaces; ++k) {
    t.bits[static_cast<unsigned char>(kSpaces[k])] |= kLexSpace;
  }
  return t;
}

bool lexer_in_class(char c, LexerClass cls) {
  static constexpr LexerClassTable kTable = make_lexer_class_table();
  return (kTable.bits[static_cast<unsigned char>(c)] & cls) != 0;
}

bool lexer_is_operator(char c) { return lexer_in_class(c, kLexOperator); }
bool lexer_is_digit(char c) { return c >= '0' && c <= '9'; }
bool lexer_is_hex(char c) {
  return lexer_is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Identifiers: ASCII XID plus every non-ASCII character that is not
// whitespace (a simplification of Unicode XID that accepts all valid code).
bool lexer_is_ident_start_byte(unsigned char c) {
  return c >= 0x80 || lexer_in_class(static_cast<char>(c), kLexIdentStart);
}
bool lexer_is_ident_continue_byte(unsigned char c) {
  return c >= 0x80 || lexer_in_class(static_cast<char>(c), kLexIdentContinue);
}

// Length of the UTF-8 sequence that starts with byte `c` (1 for stray bytes).
size_t utf8_length(unsigned char c) {
  if (c < 0xc0) return 1;
  if (c < 0xe0) return 2;
  if (c < 0xf0) return 3;
  return 4;
}

struct CodePointRange {
  uint32_t first, last;
};

// True for the non-ASCII characters the compiler escapes in doc strings.
bool doc_escapes_code_point(uint32_t c) {
  static constexpr CodePointRange kRanges[] = {
#include "support/doc_escape_ranges.inc"
  };
  size_t lo = 0, hi = std::size(kRanges);
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (kRanges[mid].last < c) {
      lo = mid + 1;
    } else if (kRanges[mid].first > c) {
      hi = mid;
    } else {
      return true;
    }
  }
  return false;
}

// Decodes the UTF-8 character at s[i] (valid UTF-8 assumed, as in a source file).
uint32_t decode_utf8(std::string_view s, size_t i, size_t length) {
  uint32_t c = static_cast<unsigned char>(s[i]) & (0x7f >> length);
  for (size_t k = 1; k < length && i + k < s.size(); ++k) {
    c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  }
  return c;
}

void append_unicode_escape(std::string& out, uint32_t c) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u{";
  int shift = 20;
  while (shift > 0 && ((c >> shift) & 15) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 15];
  out += '}';
}

// The doc string escaping of the compiler (`char::escape_debug` on each
// character): quotes, backslashes, control characters, combining marks and
// invisible characters escaped; everything else kept as it is.
void append_escaped_doc(std::string& out, std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t plain = i;  // printable ASCII needs no escape
    while (plain < text.size() && lexer_in_class(text[plain], kLexDocPlain)) ++plain;
    out.append(text.data() + i, plain - i);
    i = plain;
    if (i == text.size()) break;
    unsigned char u = static_cast<unsigned char>(text[i]);
    size_t length = u < 0x80 ? 1 : utf8_length(u);
    switch (text[i]) {
      case '\0':
        out += "\\0";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\'':
        out += "\\'";
        break;
      default: {
        uint32_t c = length == 1 ? u : decode_utf8(text, i, length);
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && doc_escapes_code_point(c))) {
          append_unicode_escape(out, c);
        } else {
          out.append(text.data() + i, std::min(length, text.size() - i));
        }
      }
    }
    i += length;
  }
}

// `\r\n` read as `\n`, as the compiler normalizes source files.
std::string normalize_newlines(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    out += s[i];
  }
  return out;
}

// The UTF-8 bytes of the invisible-group markers `⟦` (U+27E6) and `⟧` (U+27E7).
constexpr char kMarkerLead0 = '\xE2', kMarkerLead1 = '\x9F';
constexpr char kMarkerOpen = '\xA6', kMarkerClose = '\xA7';
constexpr size_t kMarkerLength = 3;
// The OpenGroup character of an invisible group (no source character).
constexpr char kInvisibleOpen = '\0';

// The source is the std::string out.source, and s_ views it with its
// terminating '\0', so s_[n_] is always readable and '\0': loops over a byte
// class without '\0' need no bounds check (a '\0' inside the source stops
// them as well, like any other byte of no class).
class RustLexer {
 public:
  RustLexer(Lexed& out, const LexOptions& options)
      : out_(out),
        s_(out.source.c_str(), out.source.size() + 1),
        n_(out.source.size()),
        options_(options) {}

  void run() {
    // Roughly one token per four bytes of real code; doc comments add their
    // text again as string literals.
    out_.tokens.tokens.reserve(n_ / 4);
    out_.tokens.text.reserve(n_ + n_ / 4);
    out_.tokens.text.assign(s_.data(), static_cast<uint32_t>(n_));
    out_.spans.reserve(n_ / 4);
    out_.spans.push_back(ByteRange{0, 0});  // the call site
    out_.spans.push_back(ByteRange{0, 0});  // the mixed site
    skip_bom_and_shebang();
    while (out_.ok) {
      // Most tokens follow ASCII whitespace alone, skipped here; comments and
      // other whitespace take the call.
      i_ = spaces_end(i_);
      if (i_ >= n_) break;
      if (s_[i_] == '/' || static_cast<unsigned char>(s_[i_]) >= 0x80) {
        skip_trivia();
        if (!out_.ok) return;
        if (i_ >= n_) break;
      }
      lex_token();
    }
    if (out_.ok && !open_.empty()) {
      fail(open_.back().offset, "unclosed delimiter `" + open_name(open_.back().c) + "`");
    }
  }

 private:
  struct OpenGroup {
    uint32_t offset;
    SpanId whole;
    char c;
  };

  char at(size_t k) const { return k < n_ ? s_[k] : '\0'; }

  static std::string open_name(char c) {
    return c == kInvisibleOpen ? std::string("⟦") : std::string(1, c);
  }

  void fail(size_t offset, std::string message) {
    if (!out_.ok) return;
    auto lc = line_column(s_, static_cast<uint32_t>(offset));
    out_.ok = false;
    out_.error_offset = static_cast<uint32_t>(offset);
    out_.error = std::to_string(lc.first) + ":" + std::to_string(lc.second) + ": " + message;
  }

  // Spans and tokens are filled in place: pushing a temporary copies it
  // through the stack, and that copy stalls on the stores that built it.
  SpanId add_span(size_t begin, size_t end) {
    ByteRange& r = out_.spans.emplace_back();
    r.begin = static_cast<uint32_t>(begin);
    r.end = static_cast<uint32_t>(end);
    return static_cast<SpanId>(out_.spans.size() - 1);
  }

  // A leaf whose text is at `text_offset` in the token buffer's text.
  void leaf_at(TokenKind kind, size_t text_offset, size_t length, size_t begin, size_t end,
               Spacing spacing = Spacing::Alone) {
    SpanId span = add_span(begin, end);
    uint32_t index = out_.tokens.size();
    Token& t = out_.tokens.tokens.emplace_back();
    t.text_offset = static_cast<uint32_t>(text_offset);
    t.text_length = static_cast<uint32_t>(length);
    t.span = t.group_span = span;
    t.partner = kNone;
    t.origin = index;
    t.kind = kind;
    t.spacing = spacing;
    t.delimiter = Delimiter::None;
  }
  // A leaf whose text is the source bytes [text_begin, text_end): not copied,
  // as the buffer's text starts with the source.
  void source_leaf(TokenKind kind, size_t text_begin, size_t text_end, size_t begin, size_t end,
                   Spacing spacing = Spacing::Alone) {
    leaf_at(kind, text_begin, text_end - text_begin, begin, end, spacing);
  }

  void skip_bom_and_shebang() {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
    if (s_.compare(i_, 2, "#!") != 0) return;
    // `#![attr]` at the top is an inner attribute, not a shebang.
    size_t save = i_;
    i_ += 2;
    skip_trivia();
    bool attribute = out_.ok && at(i_) == '[';
    out_.ok = true;
    out_.error.clear();
    i_ = save;
    if (attribute) return;
    while (i_ < n_ && s_[i_] != '\n') ++i_;
  }

  // Length of the whitespace character at k, or 0.
  size_t whitespace_at(size_t k) const {
    char c = at(k);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return 1;
    if (c == '\xC2' && at(k + 1) == '\x85') return 2;  // U+0085
    if (c == '\xE2' && at(k + 1) == '\x80') {
      char d = at(k + 2);
      if (d == '\x8E' || d == '\x8F' || d == '\xA8' || d == '\xA9') return 3;  // LRM RLM LS PS
    }
    return 0;
  }

  // Index of the first '\n' at or after k, or n_.
  size_t line_end(size_t k) const {
    if (k >= n_) return n_;
    const void* nl = std::memchr(s_.data() + k, '\n', n_ - k);
    return nl == nullptr ? n_ : static_cast<size_t>(static_cast<const char*>(nl) - s_.data());
  }

  // One past the ASCII whitespace from k.
  size_t spaces_end(size_t k) const {
    if (k >= n_) return k;
    while (lexer_in_class(s_[k], kLexSpace)) ++k;  // stops at the final '\0'
    return k;
  }

  // Skips whitespace and plain comments; stops at a doc comment.
  void skip_trivia() {
    while (i_ < n_) {
      i_ = spaces_end(i_);
      // Past ASCII whitespace, only a `/` or a non-ASCII byte may be more.
      unsigned char c = static_cast<unsigned char>(s_[i_]);
      if (c != '/' && c < 0x80) return;
      if (!skip_comment_or_wide_space()) return;
    }
  }

  // Skips the plain comment or non-ASCII whitespace character at i_; false
  // if there is none (a doc comment, the `/` operator, any other character)
  // or after an error.
  bool skip_comment_or_wide_space() {
    if (static_cast<unsigned char>(s_[i_]) >= 0x80) {
      size_t w = whitespace_at(i_);
      i_ += w;
      return w != 0;
    }
    if (at(i_ + 1) == '/') {
      if (is_line_doc(i_)) return false;
      i_ = line_end(i_);
      return true;
    }
    if (at(i_ + 1) == '*') {
      if (is_block_doc(i_)) return false;
      size_t end = block_comment_end(i_);
      if (end == 0) return false;
      i_ = end;
      return true;
    }
    return false;
  }

  // `///x` and `//!x` are doc comments, `////x` is not.
  bool is_line_doc(size_t k) const {
    return at(k + 2) == '!' || (at(k + 2) == '/' && at(k + 3) != '/');
  }
  // `/**x*/` and `/*!x*/` are doc comments, `/***x*/` and `/**/` are not.
  bool is_block_doc(size_t k) const {
    return at(k + 2) == '!' || (at(k + 2) == '*' && at(k + 3) != '*' && at(k + 3) != '/');
  }

  // One past the end of the (nested) block comment starting at k, or 0
  // after reporting an unterminated one.
  size_t block_comment_end(size_t k) {
    unsigned depth = 0;
    size_t j = k;
    while (j < n_) {
      if (s_[j] == '/' && at(j + 1) == '*') {
        ++depth;
        j += 2;
      } else if (s_[j] == '*' && at(j + 1) == '/') {
        j += 2;
        if (--depth == 0) return j;
      } else {
        ++j;
      }
    }
    fail(k, "unterminated block comment");
    return 0;
  }

  // 1 for `⟦` at k, 2 for `⟧`, 0 otherwise (or when the markers are off).
  int marker_at(size_t k) const {
    if (!options_.invisible_group_markers || at(k) != kMarkerLead0 || at(k + 1) != kMarkerLead1) {
      return 0;
    }
    return at(k + 2) == kMarkerOpen ? 1 : at(k + 2) == kMarkerClose ? 2 : 0;
  }

  void lex_token() {
    size_t start = i_;
    char c = s_[i_];
    if (int marker = marker_at(i_)) return marker == 1 ? open_invisible() : close_invisible();
    // Identifiers and punctuation first: they are most of the tokens.
    if (lexer_in_class(c, kLexIdentStart) && c != 'b' && c != 'c' && c != 'r') {
      return lex_ident_from(start);
    }
    if (lexer_is_operator(c) && !(c == '/' && (at(i_ + 1) == '/' || at(i_ + 1) == '*'))) {
      ++i_;
      // Markers do not count: `⟦Vec<u8>⟧,` spaces `>` as `Vec<u8>,` does.
      size_t next = i_;
      while (marker_at(next) != 0) next += kMarkerLength;
      bool comment_next = at(next) == '/' && (at(next + 1) == '/' || at(next + 1) == '*');
      bool joint = lexer_is_operator(at(next)) && !comment_next;
      return source_leaf(TokenKind::Punct, start, i_, start, i_,
                         joint ? Spacing::Joint : Spacing::Alone);
    }
    switch (c) {
      case '/':
        return lex_doc_comment();
      case '(':
        return open_group(Delimiter::Parenthesis);
      case '[':
        return open_group(Delimiter::Bracket);
      case '{':
        return open_group(Delimiter::Brace);
      case ')':
      case ']':
      case '}':
        return close_group();
      case '\'':
        return lex_quote();
      case '"':
        return lex_string(start, i_);
      default:
        break;
    }
    if (lexer_is_digit(c)) {
      lex_number();
    } else if (prefixed_literal()) {
      // b'x', b"x", br"x", c"x", cr"x", r"x", r#"x"#
    } else if (c == 'r' && at(i_ + 1) == '#' &&
               lexer_is_ident_start_byte(static_cast<unsigned char>(at(i_ + 2)))) {
      i_ += 2;
      lex_ident_from(start);
    } else if (lexer_is_ident_start_byte(static_cast<unsigned char>(c))) {
      lex_ident_from(start);
    } else {
      fail(i_, "unknown start of token");
    }
  }

  void open_group(Delimiter d) {
    SpanId open = add_span(i_, i_ + 1);
    SpanId whole = add_span(i_, i_);  // end filled in at the close
    open_.push_back(OpenGroup{static_cast<uint32_t>(i_), whole, s_[i_]});
    out_.tokens.push_open(d, open, whole, out_.tokens.size());
    ++i_;
  }

  void open_invisible() {
    SpanId open = add_span(i_, i_ + kMarkerLength);
    SpanId whole = add_span(i_, i_);  // end filled in at the close
    open_.push_back(OpenGroup{static_cast<uint32_t>(i_), whole, kInvisibleOpen});
    out_.tokens.push_open(Delimiter::None, open, whole, out_.tokens.size());
    i_ += kMarkerLength;
  }

  void close_invisible() {
    if (open_.empty() || open_.back().c != kInvisibleOpen) {
      return fail(i_, "unbalanced invisible-group marker `⟧`");
    }
    out_.spans[open_.back().whole].end = static_cast<uint32_t>(i_ + kMarkerLength);
    open_.pop_back();
    out_.tokens.push_close(add_span(i_, i_ + kMarkerLength), out_.tokens.size());
    i_ += kMarkerLength;
  }

  void close_group() {
    char c = s_[i_];
    char want = c == ')' ? '(' : c == ']' ? '[' : '{';
    if (open_.empty() || open_.back().c != want) return unbalanced_close();
    out_.spans[open_.back().whole].end = static_cast<uint32_t>(i_ + 1);
    open_.pop_back();
    out_.tokens.push_close(add_span(i_, i_ + 1), out_.tokens.size());
    ++i_;
  }

  void unbalanced_close() {
    char c = s_[i_];
    if (open_.empty()) return fail(i_, std::string("unexpected closing delimiter `") + c + "`");
    fail(i_, std::string("mismatched closing delimiter `") + c + "` for `" +
                 open_name(open_.back().c) + "` at " + position(open_.back().offset));
  }

  std::string position(uint32_t offset) const {
    auto lc = line_column(s_, offset);
    return std::to_string(lc.first) + ":" + std::to_string(lc.second);
  }

  // One past the identifier characters from k (non-ASCII whitespace ends a
  // name, and so does an invisible-group marker).
  size_t ident_end(size_t k) const {
    if (k >= n_) return k;
    // ASCII names, nearly all of them, in a tight loop that stops at the final '\0'.
    while (lexer_in_class(s_[k], kLexIdentContinue)) ++k;
    if (static_cast<unsigned char>(s_[k]) < 0x80) return k;
    while (k < n_) {
      unsigned char c = static_cast<unsigned char>(s_[k]);
      if (c < 0x80 ? !lexer_is_ident_continue_byte(c) : whitespace_at(k) != 0 || marker_at(k))
        break;
      ++k;
    }
    return k;
  }

  void lex_ident_from(size_t start) {
    i_ = ident_end(i_);
    source_leaf(TokenKind::Ident, start, i_, start, i_);
  }

  // Identifier characters right after a literal form its suffix.
  void eat_suffix() {
    if (i_ < n_ && lexer_is_ident_start_byte(static_cast<unsigned char>(s_[i_])) &&
        whitespace_at(i_) == 0) {
      i_ = ident_end(i_);
    }
  }

  void literal_leaf(size_t start) {
    std::string_view text = s_.substr(start, i_ - start);
    if (text.find('\r') != std::string_view::npos) {
      std::string normalized = normalize_newlines(text);
      leaf_at(TokenKind::Literal, out_.tokens.add_text(std::string_view(normalized)), normalized.size(), start, i_);
    } else {
      source_leaf(TokenKind::Literal, start, i_, start, i_);
    }
  }

  // A literal with a `b`, `c`, `r`, `br` or `cr` prefix at i_; false if the
  // text there is an identifier (or raw identifier) instead.
  bool prefixed_literal() {
    size_t start = i_;
    char c = s_[i_];
    if (c != 'b' && c != 'c' && c != 'r') return false;
    size_t k = i_ + 1;
    if (c == 'b' && at(k) == '\'') {
      i_ = k;
      lex_char_literal(start);
      return true;
    }
    if (c != 'r' && at(k) == '"') {
      lex_string(start, k);
      return true;
    }
    bool raw = c == 'r';
    if (!raw && at(k) == 'r') {
      raw = true;
      ++k;
    } else if (!raw) {
      return false;
    }
    size_t hashes = k;
    while (at(hashes) == '#') ++hashes;
    if (at(hashes) != '"') return false;
    lex_raw_string(start, k);
    return true;
  }

  // A string from the quote at `quote` (prefix from `start`), with escapes.
  void lex_string(size_t start, size_t quote) {
    size_t j = quote + 1;
    while (j < n_ && s_[j] != '"') j += s_[j] == '\\' ? 2 : 1;
    if (j >= n_) return fail(start, "unterminated double quote string");
    i_ = j + 1;
    eat_suffix();
    literal_leaf(start);
  }

  // A raw string whose `#`s start at `hashes_at`: r#"..."#.
  void lex_raw_string(size_t start, size_t hashes_at) {
    size_t count = 0;
    while (at(hashes_at + count) == '#') ++count;
    if (count > 255)
      return fail(start,
                  "too many `#` symbols: raw strings may be delimited by up to 255 `#` symbols");
    size_t j = hashes_at + count + 1;
    for (;; ++j) {
      if (j >= n_) return fail(start, "unterminated raw string");
      if (s_[j] != '"') continue;
      size_t h = 0;
      while (h < count && at(j + 1 + h) == '#') ++h;
      if (h == count) break;
    }
    i_ = j + 1 + count;
    eat_suffix();
    literal_leaf(start);
  }

  // A char or byte literal whose opening quote is at i_: 'a', '\n', '\u{1F600}'.
  void lex_char_literal(size_t start) {
    size_t j = i_ + 1;
    if (at(j) == '\\') {
      j += 2;  // the escaped character, `'` included
    } else if (j < n_) {
      j += utf8_length(static_cast<unsigned char>(s_[j]));
    }
    while (j < n_ && s_[j] != '\'' && s_[j] != '\n' && j - i_ < 16) ++j;
    if (at(j) != '\'') return fail(start, "unterminated character literal");
    i_ = j + 1;
    eat_suffix();
    literal_leaf(start);
  }

  // `'` starts a char literal ('a', '\n') or a lifetime or label ('a, 'r#a).
  void lex_quote() {
    size_t start = i_;
    char c = at(i_ + 1);
    bool is_char = c == '\\' ||
                   (i_ + 1 < n_ && at(i_ + 1 + utf8_length(static_cast<unsigned char>(c))) == '\'');
    if (is_char ||
        !(lexer_is_ident_start_byte(static_cast<unsigned char>(c)) || lexer_is_digit(c))) {
      return lex_char_literal(start);
    }
    size_t name = i_ + 1;
    size_t j = name;
    if (c == 'r' && at(j + 1) == '#' &&
        lexer_is_ident_start_byte(static_cast<unsigned char>(at(j + 2)))) {
      j += 2;
    }
    j = ident_end(j);
    source_leaf(TokenKind::Punct, start, start + 1, start, j, Spacing::Joint);
    source_leaf(TokenKind::Ident, name, j, start, j);
    i_ = j;
  }

  // Integers and floats: 0x1f, 0b1_0, 1_000u32, 1., 1.5e-3f32, 1e10. A `.`
  // followed by `.` or an identifier is not part of the number (1..2, 1.max()).
  void lex_number() {
    size_t start = i_;
    if (s_[i_] == '0' && (at(i_ + 1) == 'x' || at(i_ + 1) == 'o' || at(i_ + 1) == 'b')) {
      bool hex = at(i_ + 1) == 'x';
      i_ += 2;
      while (i_ < n_ && (s_[i_] == '_' || (hex ? lexer_is_hex(s_[i_]) : lexer_is_digit(s_[i_])))) {
        ++i_;
      }
      eat_suffix();
      return literal_leaf(start);
    }
    eat_decimal_digits();
    if (at(i_) == '.' && at(i_ + 1) != '.' &&
        !lexer_is_ident_start_byte(static_cast<unsigned char>(at(i_ + 1)))) {
      ++i_;
      if (lexer_is_digit(at(i_))) eat_decimal_digits();
    }
    eat_exponent();
    eat_suffix();
    literal_leaf(start);
  }

  void eat_decimal_digits() {
    while (i_ < n_ && (lexer_is_digit(s_[i_]) || s_[i_] == '_')) ++i_;
  }

  void eat_exponent() {
    if (at(i_) != 'e' && at(i_) != 'E') return;
    size_t k = i_ + 1;
    if (at(k) == '+' || at(k) == '-') ++k;
    size_t digits = k;
    while (at(digits) == '_') ++digits;
    if (!lexer_is_digit(at(digits))) return;  // `1em`: a suffix, not an exponent
    i_ = k;
    eat_decimal_digits();
  }

  // A doc comment at i_ becomes `#[doc = "text"]` (`#![...]` for inner ones).
  void lex_doc_comment() {
    size_t start = i_;
    bool inner = at(i_ + 2) == '!';
    std::string_view body;
    if (at(i_ + 1) == '/') {
      size_t j = line_end(i_);
      i_ = j;
      if (j > start && s_[j - 1] == '\r') --j;
      body = s_.substr(start + 3, j - start - 3);
    } else {
      size_t end = block_comment_end(i_);
      if (end == 0) return;
      i_ = end;
      body = s_.substr(start + 3, end - start - 5);
    }
    if (doc_words_ == kNone) doc_words_ = out_.tokens.add_text("#!=doc");
    // The string literal is escaped straight into the buffer's text.
    std::string escaped = "\"";
    if (body.find('\r') == std::string_view::npos) {
      append_escaped_doc(escaped, body);
    } else {
      append_escaped_doc(escaped, normalize_newlines(body));
    }
    escaped += '"';
    uint32_t literal = out_.tokens.add_text(std::string_view(escaped));
    auto& text = out_.tokens.text;
    size_t end = i_;
    leaf_at(TokenKind::Punct, doc_words_, 1, start, end);
    if (inner) leaf_at(TokenKind::Punct, doc_words_ + 1, 1, start, end);
    SpanId open = add_span(start, end);
    out_.tokens.push_open(Delimiter::Bracket, open, add_span(start, end), out_.tokens.size());
    leaf_at(TokenKind::Ident, doc_words_ + 3, 3, start, end);
    leaf_at(TokenKind::Punct, doc_words_ + 2, 1, start, end);
    leaf_at(TokenKind::Literal, literal, text.size() - literal, start, end);
    out_.tokens.push_close(add_span(start, end), out_.tokens.size());
  }

  Lexed& out_;
  std::string_view s_;
  size_t n_;
  LexOptions options_;
  size_t i_ = 0;
  size_t doc_words_ = kNone;  // text offset of "#!=doc", added at the first doc comment
  std::vector<OpenGroup> open_;
};

ByteRange resolve_span(const Lexed& lexed, const SpanTable& spans, SpanId id) {
  // Derived spans refer only to earlier ids, so this ends.
  while (const DerivedSpan* d = spans.find_derived(id)) {
    id = d->op == SpanOp::LocatedAt ? d->b : d->a;
  }
  return id < lexed.spans.size() ? lexed.spans[id] : ByteRange{};
}

}  // namespace

Lexed lex(std::string_view source, const LexOptions& options) {
  Lexed lexed;
  lexed.source = std::string(source);
  RustLexer(lexed, options).run();
  return lexed;
}

ByteRange span_bytes(const Lexed& lexed, const SpanTable& spans, SpanId id) {
  return resolve_span(lexed, spans, id);
}

std::string_view span_text(const Lexed& lexed, const SpanTable& spans, SpanId id) {
  ByteRange r = resolve_span(lexed, spans, id);
  return std::string_view(lexed.source).substr(r.begin, r.end - r.begin);
}

std::pair<uint32_t, uint32_t> line_column(std::string_view source, uint32_t offset) {
  uint32_t line = 1, column = 1;
  for (uint32_t i = 0; i < offset && i < source.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(source[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xc0) != 0x80) {  // count characters, not UTF-8 continuation bytes
      ++column;
    }
  }
  return {line, column};
}

}  // namespace zarnik::test
