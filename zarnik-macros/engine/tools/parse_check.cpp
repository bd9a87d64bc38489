// parse_check: the parser's round trip over real Rust files.
//
//   parse_check [--list FILE] [--exclude FILE] [--skip-without-list] [--verbose] [FILE...]
//
// Each file is lexed as a source file and parsed whole as a SourceFile. The
// tree must be well formed (every node inside its parent, children in order
// and apart, every node's range a balanced token stream, the root covering
// every token, no node left unlinked), and printing it back (each node's own
// tokens with its children's printing in between) must give the lexed tokens
// one for one: kind, text, spacing and delimiters. The printed tokens are
// also turned into text and lexed again, which must give the same tokens.
//
// One line per failing file, `path:line:column: message`, then a summary
// `N files, N ok, N failed`; the exit status is 0 only when every file is ok.
//
// `--exclude FILE` names files to skip, one per line as a path suffix
// followed by `# reason` (the reason is required). An excluded file that is
// not among the inputs, or that passes, is a failure too: the list stays
// true to the corpus. With `--skip-without-list`, a missing `--list` file
// makes the run a skip (exit status 77, CTest's SKIP_RETURN_CODE) rather
// than an error: the corpus is fetched separately.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "support/kind_names.h"
#include "support/lexer.h"
#include "syntax/parse.h"
#include "tokens/builder.h"

namespace zarnik {
namespace {

bool read_file(const std::string& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

bool read_lines(const std::string& path, std::vector<std::string>& lines) {
  std::string text;
  if (!read_file(path, text)) return false;
  size_t at = 0;
  while (at < text.size()) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    lines.emplace_back(std::string_view(text).substr(at, nl - at));
    at = nl + 1;
  }
  return true;
}

struct Exclusion {
  std::string path;  // a suffix of the input path, at a `/` boundary
  std::string reason;
  bool seen = false;
};

bool matches_suffix(std::string_view path, std::string_view suffix) {
  if (path.size() < suffix.size()) return false;
  if (path.substr(path.size() - suffix.size()) != suffix) return false;
  return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}

// What went wrong with one file, with the byte offset it points at.
struct Failure {
  bool failed = false;
  uint32_t offset = 0;
  std::string message;
};

class FileCheck {
 public:
  FileCheck(const test::Lexed& lexed, const syntax::Tree& tree) : lexed_(lexed), tree_(tree) {}

  Failure run() {
    const TokenBuffer& tokens = lexed_.tokens;
    syntax::NodeRef root = tree_.root();
    if (!root.valid()) return fail_at_token(0, "the tree has no root");
    if (root.kind() != syntax::NodeKind::SourceFile) {
      return fail_node(root, "the root is " + test::str(syntax::kind_name(root.kind())));
    }
    if (root.begin() != 0 || root.end() != tokens.size()) {
      return fail_node(root, "the root covers tokens " + range_text(root) + " of " +
                                 std::to_string(tokens.size()));
    }
    visited_.assign(tree_.nodes.size(), 0);
    if (!check_tree(root)) return failure_;
    for (size_t i = 0; i < visited_.size(); ++i) {
      if (!visited_[i]) {
        return fail_node(syntax::NodeRef(&tree_, static_cast<syntax::NodeId>(i)),
                         "node is not linked into the tree");
      }
    }
    print(root);
    if (!compare(printed_, "printed")) return failure_;
    // The printed tokens as text, lexed again.
    test::Lexed again = test::lex(test::view(to_source(printed_, 0, printed_.size())));
    if (!again.ok) return fail_at_token(0, "printed text does not lex: " + again.error);
    compare(again.tokens, "printed text");
    return failure_;
  }

 private:
  Failure fail_at_token(uint32_t token, std::string message) {
    if (failure_.failed) return failure_;
    failure_.failed = true;
    const TokenBuffer& tokens = lexed_.tokens;
    failure_.offset = token < tokens.size() ? lexed_.spans[tokens[token].span].begin
                                            : static_cast<uint32_t>(lexed_.source.size());
    failure_.message = std::move(message);
    return failure_;
  }
  Failure fail_node(syntax::NodeRef n, const std::string& message) {
    return fail_at_token(
        n.begin(), test::str(syntax::kind_name(n.kind())) + " " + range_text(n) + ": " + message);
  }
  static std::string range_text(syntax::NodeRef n) {
    return "[" + std::to_string(n.begin()) + ", " + std::to_string(n.end()) + ")";
  }

  // Trees can be far deeper than the stack (a chain of 100 000 `+` is one
  // node deep per operator), so the walks below keep their own stacks.
  struct Frame {
    syntax::NodeRef node;
    uint32_t at;           // where the next child may start
    syntax::NodeRef next;  // the next child to visit
  };

  // For each boundary p between tokens (0..size), the innermost group that
  // contains it: a range [b, e) is a balanced token stream exactly when b
  // and e lie in the same group.
  void compute_enclosing_groups() {
    const TokenBuffer& tokens = lexed_.tokens;
    enclosing_.resize(tokens.size() + 1);
    std::vector<uint32_t> open;
    for (uint32_t p = 0; p <= tokens.size(); ++p) {
      enclosing_[p] = open.empty() ? kNone : open.back();
      if (p == tokens.size()) break;
      if (tokens[p].kind == TokenKind::Open) open.push_back(p);
      if (tokens[p].kind == TokenKind::Close && !open.empty()) open.pop_back();
    }
  }

  // The node's own facts; its place among its siblings is checked by the caller.
  bool check_one(syntax::NodeRef n) {
    if (visited_[n.id()]) return fail_node(n, "node is reached twice"), false;
    visited_[n.id()] = 1;
    if (n.kind() >= syntax::NodeKind::Count) return fail_node(n, "bad node kind"), false;
    if (n.begin() > n.end() || n.end() > lexed_.tokens.size()) {
      return fail_node(n, "bad range"), false;
    }
    if (enclosing_[n.begin()] != enclosing_[n.end()]) {
      return fail_node(n, "range is not a balanced token stream (it splits a group)"), false;
    }
    return true;
  }

  bool check_tree(syntax::NodeRef root) {
    compute_enclosing_groups();
    if (!check_one(root)) return false;
    std::vector<Frame> stack{{root, root.begin(), root.first_child()}};
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (!top.next.valid()) {
        stack.pop_back();
        continue;
      }
      syntax::NodeRef c = top.next;
      syntax::NodeRef parent = top.node;
      if (c.id() >= tree_.nodes.size()) return fail_node(parent, "bad child id"), false;
      if (!check_one(c)) return false;
      if (c.begin() < top.at || c.end() > parent.end()) {
        fail_node(c, std::string("child is outside its parent ") +
                         test::str(syntax::kind_name(parent.kind())) + " " + range_text(parent) +
                         " or overlaps its previous sibling (which ends at " +
                         std::to_string(top.at) + ")");
        return false;
      }
      top.at = c.end();
      top.next = c.next_sibling();
      stack.push_back(Frame{c, c.begin(), c.first_child()});
    }
    return true;
  }

  // Each node's own tokens with its children's printing in their places.
  void print(syntax::NodeRef root) {
    const TokenBuffer& tokens = lexed_.tokens;
    std::vector<Frame> stack{{root, root.begin(), root.first_child()}};
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (!top.next.valid()) {
        printed_.append(tokens, top.at, top.node.end());
        stack.pop_back();
        continue;
      }
      syntax::NodeRef c = top.next;
      printed_.append(tokens, top.at, c.begin());
      top.at = c.end();
      top.next = c.next_sibling();
      stack.push_back(Frame{c, c.begin(), c.first_child()});
    }
  }

  static std::string describe(const TokenBuffer& b, uint32_t i) {
    if (i >= b.size()) return "the end";
    const Token& t = b[i];
    switch (t.kind) {
      case TokenKind::Open:
      case TokenKind::Close: {
        static constexpr const char* kNames[] = {"parenthesis", "brace", "bracket", "none"};
        return std::string(t.kind == TokenKind::Open ? "open " : "close ") +
               kNames[static_cast<int>(t.delimiter)];
      }
      case TokenKind::Punct:
        return "`" + test::str(b.text_of(i)) +
               (t.spacing == Spacing::Joint ? "` (joint)" : "` (alone)");
      default:
        return "`" + test::str(b.text_of(i)) + "`";
    }
  }

  static bool same_token(const TokenBuffer& a, uint32_t i, const TokenBuffer& b, uint32_t j) {
    const Token& s = a[i];
    const Token& t = b[j];
    if (s.kind != t.kind) return false;
    if (s.kind == TokenKind::Open || s.kind == TokenKind::Close) {
      return s.delimiter == t.delimiter && s.partner - i == t.partner - j;
    }
    if (s.kind == TokenKind::Punct && s.spacing != t.spacing) return false;
    return a.text_of(i) == b.text_of(j);
  }

  bool compare(const TokenBuffer& other, const char* what) {
    const TokenBuffer& tokens = lexed_.tokens;
    uint32_t n = std::min(tokens.size(), other.size());
    for (uint32_t i = 0; i < n; ++i) {
      if (!same_token(tokens, i, other, i)) {
        fail_at_token(i, std::string(what) + " token " + std::to_string(i) + " is " +
                             describe(other, i) + ", lexed " + describe(tokens, i));
        return false;
      }
    }
    if (tokens.size() != other.size()) {
      fail_at_token(n, std::string(what) + " has " + std::to_string(other.size()) +
                           " tokens, lexed " + std::to_string(tokens.size()));
      return false;
    }
    return true;
  }

  const test::Lexed& lexed_;
  const syntax::Tree& tree_;
  TokenBuffer printed_;
  std::vector<char> visited_;
  std::vector<uint32_t> enclosing_;
  Failure failure_;
};

Failure check_source(const std::string& source) {
  test::Lexed lexed = test::lex(source);
  if (!lexed.ok) {
    // The lexer's message starts with the position, which the caller prints.
    std::string_view message = lexed.error;
    size_t colon = message.find(": ");
    if (colon != std::string_view::npos) message.remove_prefix(colon + 2);
    return Failure{true, lexed.error_offset, "does not lex: " + std::string(message)};
  }
  Result<syntax::Tree> tree =
      syntax::parse(lexed.tokens, 0, lexed.tokens.size(), syntax::Entry::SourceFile);
  if (!tree.ok()) {
    SpanTable spans(static_cast<uint32_t>(lexed.spans.size()));
    test::ByteRange at = test::span_bytes(lexed, spans, tree.error().start);
    if (tree.error().start == kCallSite) at.begin = static_cast<uint32_t>(lexed.source.size());
    return Failure{true, at.begin, test::str(tree.error().message)};
  }
  return FileCheck(lexed, tree.value()).run();
}

int usage() {
  std::fprintf(stderr,
               "usage: parse_check [--list FILE] [--exclude FILE] [--skip-without-list] "
               "[--verbose] [FILE...]\n");
  return 2;
}

int run(int argc, char** argv) {
  std::vector<std::string> paths;
  std::vector<Exclusion> exclusions;
  bool verbose = false, skip_without_list = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--skip-without-list") == 0) skip_without_list = true;
  }
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if ((arg == "--list" || arg == "--exclude") && i + 1 < argc) {
      std::vector<std::string> lines;
      if (!read_lines(argv[++i], lines)) {
        if (arg == "--list" && skip_without_list) {
          std::printf("no file list at %s (corpus/fetch.sh writes it): skipped\n", argv[i]);
          return 77;
        }
        std::fprintf(stderr, "parse_check: cannot read %s\n", argv[i]);
        return 2;
      }
      for (size_t k = 0; k < lines.size(); ++k) {
        std::string_view line = trim(lines[k]);
        if (arg == "--list") {
          if (!line.empty()) paths.emplace_back(line);
          continue;
        }
        if (line.empty() || line.front() == '#') continue;
        size_t hash = line.find('#');
        std::string_view reason = hash == std::string_view::npos ? "" : trim(line.substr(hash + 1));
        if (reason.empty()) {
          std::fprintf(stderr, "%s:%zu: exclusion without a `# reason`\n", argv[i], k + 1);
          return 2;
        }
        exclusions.push_back(
            Exclusion{std::string(trim(line.substr(0, hash))), std::string(reason)});
      }
    } else if (arg == "--verbose") {
      verbose = true;
    } else if (arg == "--skip-without-list") {
    } else if (arg.size() > 1 && arg[0] == '-') {
      return usage();
    } else {
      paths.emplace_back(arg);
    }
  }
  if (paths.empty()) return usage();

  unsigned ok = 0, failed = 0, skipped = 0, stale = 0;
  for (const std::string& path : paths) {
    Exclusion* excluded = nullptr;
    for (Exclusion& e : exclusions) {
      if (matches_suffix(path, e.path)) excluded = &e;
    }
    std::string source;
    if (!read_file(path, source)) {
      std::printf("%s: cannot read the file\n", path.c_str());
      ++failed;
      continue;
    }
    Failure f = check_source(source);
    if (excluded != nullptr) {
      excluded->seen = true;
      if (f.failed) {
        ++skipped;
      } else {
        std::printf("%s: excluded (%s) but passes: remove the exclusion\n", path.c_str(),
                    excluded->reason.c_str());
        ++stale;
      }
      continue;
    }
    if (!f.failed) {
      if (verbose) std::printf("%s: ok\n", path.c_str());
      ++ok;
      continue;
    }
    ++failed;
    auto lc = test::line_column(source, f.offset);
    std::printf("%s:%u:%u: %s\n", path.c_str(), lc.first, lc.second, f.message.c_str());
  }
  for (const Exclusion& e : exclusions) {
    if (!e.seen) {
      std::printf("%s: excluded (%s) but not among the inputs: update the exclusions\n",
                  e.path.c_str(), e.reason.c_str());
      ++stale;
    }
  }
  if (!exclusions.empty()) {
    std::printf("%u excluded files skipped, %u stale exclusions\n", skipped, stale);
  }
  std::printf("%u files, %u ok, %u failed\n", ok + failed, ok, failed);
  return failed == 0 && stale == 0 ? 0 : 1;
}

}  // namespace
}  // namespace zarnik

int main(int argc, char** argv) { return zarnik::run(argc, argv); }
