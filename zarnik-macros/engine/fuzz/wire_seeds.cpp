// Writes the seed corpus of the wire fuzz harness: for each Rust source
// file given, the buffers the bridge would send for `#[zarnik]` on it, for
// the hidden derive on that attribute's answer, and for `#[pinned_drop]`,
// in the harness's input layout (16-bit text length, text, words).
//
//   wire_seeds OUT_DIR FILE.rs...
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/harness.h"
#include "support/lexer.h"
#include "support/wire_io.h"
#include "zarnik/engine.h"

namespace {

using namespace zarnik;

bool write_seed(const std::string& path, const test::WireInput& in) {
  if (in.text.size() > 0xffff) return false;
  std::ofstream f(path, std::ios::binary);
  unsigned char len[2] = {static_cast<unsigned char>(in.text.size() & 0xff),
                          static_cast<unsigned char>(in.text.size() >> 8)};
  f.write(reinterpret_cast<const char*>(len), 2);
  f.write(in.text.data(), static_cast<std::streamsize>(in.text.size()));
  f.write(reinterpret_cast<const char*>(in.words.data()),
          static_cast<std::streamsize>(in.words.size() * 4));
  return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: wire_seeds OUT_DIR FILE.rs...\n");
    return 2;
  }
  std::string out_dir = argv[1];
  int failures = 0;
  for (int k = 2; k < argc; ++k) {
    std::ifstream f(argv[k]);
    std::stringstream s;
    s << f.rdbuf();
    test::Lexed lexed = test::lex(s.str());
    if (!lexed.ok) {
      std::fprintf(stderr, "%s: %s\n", argv[k], lexed.error.c_str());
      ++failures;
      continue;
    }
    std::string name = argv[k];
    name = name.substr(name.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    std::vector<TokenRange> streams = fuzz::attribute_streams(lexed.tokens);
    test::WireInput attr = test::encode_wire_input(ZARNIK_MACRO_ATTRIBUTE, streams);
    bool ok = write_seed(out_dir + "/" + name + ".attribute", attr);
    ok &= write_seed(out_dir + "/" + name + ".pinned_drop",
                     test::encode_wire_input(ZARNIK_MACRO_PINNED_DROP, streams));
    // The derive's input: the attribute's answer without its `#[derive]`.
    TokenBuffer answer, item;
    test::WireOutput raw = test::call_engine(attr);
    if (test::rebuild_wire_output(raw, attr.tokens, attr.span_count, answer).empty()) {
      for (uint32_t i = 0; i + 2 < answer.size(); i = answer.tree_end(i)) {
        if (answer.is_punct(i, '#') && answer.is_open(i + 1, Delimiter::Bracket) &&
            answer.is_ident(i + 2, "derive")) {
          item.append(answer, 0, i);
          item.append(answer, answer[i + 1].partner + 1, answer.size());
          ok &= write_seed(
              out_dir + "/" + name + ".derive",
              test::encode_wire_input(ZARNIK_MACRO_DERIVE, {TokenRange{&item, 0, item.size()}}));
          break;
        }
      }
    }
    if (!ok) {
      std::fprintf(stderr, "%s: could not write its seeds\n", argv[k]);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
