// The Rust bridge repeats the numbers of engine.h; this reads both files and
// checks that they agree, so that neither side can change alone.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace zarnik::test {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

bool has_prefix(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Wire constants of engine.h by their name without `ZARNIK_`: `#define`s and
// enumerators written `NAME = value`.
std::map<std::string, long> header_constants(const std::string& text) {
  std::map<std::string, long> c;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string first, second, third;
    in >> first >> second >> third;
    if (first == "#define" && has_prefix(second, "ZARNIK_") && !third.empty() &&
        std::isdigit(static_cast<unsigned char>(third[0]))) {
      c[second.substr(7)] = std::stol(third, nullptr, 0);
    } else if (has_prefix(first, "ZARNIK_") && second == "=") {
      c[first.substr(7)] = std::stol(third, nullptr, 0);
    }
  }
  return c;
}

// The bridge's `const NAME: u32 = value;`, its `Macro` enum (`PinnedDrop = 1`
// becomes MACRO_PINNED_DROP), and the delimiter numbers it writes
// (`Delimiter::Brace => 1`) and reads (`1 => Delimiter::Brace`), as DELIM_*.
// A number given two different values is recorded as -1.
std::map<std::string, long> bridge_constants(const std::string& text, int& delimiter_uses) {
  std::map<std::string, long> c;
  auto put = [&](const std::string& name, long value) {
    auto [it, fresh] = c.emplace(name, value);
    if (!fresh && it->second != value) it->second = -1;
  };
  auto upper_snake = [](const std::string& camel) {
    std::string s;
    for (char ch : camel) {
      if (std::isupper(static_cast<unsigned char>(ch)) && !s.empty()) s += '_';
      s += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    return s;
  };
  std::istringstream lines(text);
  std::string line;
  bool in_macro_enum = false;
  delimiter_uses = 0;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string a, b, c3, d, e;
    in >> a >> b >> c3 >> d >> e;
    if (a == "const" && c3 == "u32" && d == "=" && b.back() == ':') {
      put(b.substr(0, b.size() - 1), std::stol(e, nullptr, 0));
    } else if (line.find("enum Macro {") != std::string::npos) {
      in_macro_enum = true;
    } else if (in_macro_enum && a == "}") {
      in_macro_enum = false;
    } else if (in_macro_enum && b == "=") {
      put("MACRO_" + upper_snake(a), std::stol(c3, nullptr, 0));
    } else if (has_prefix(a, "Delimiter::") && b == "=>") {
      put("DELIM_" + upper_snake(a.substr(11)), std::stol(c3, nullptr, 0));
      ++delimiter_uses;
    } else if (has_prefix(c3, "Delimiter::") && b == "=>" && std::isdigit((unsigned char)a[0])) {
      put("DELIM_" + upper_snake(c3.substr(11, c3.find_first_of(",") - 11)),
          std::stol(a, nullptr, 0));
      ++delimiter_uses;
    }
  }
  return c;
}

TEST(WireConstants, BridgeAgreesWithTheHeader) {
  const std::string root = ZARNIK_SOURCE_ROOT;
  std::string header = read_file(root + "/zarnik-macros/engine/include/zarnik/engine.h");
  std::string bridge = read_file(root + "/zarnik-bridge/src/lib.rs");
  ASSERT_FALSE(header.empty());
  ASSERT_FALSE(bridge.empty());
  std::map<std::string, long> h = header_constants(header);
  int delimiter_uses = 0;
  std::map<std::string, long> r = bridge_constants(bridge, delimiter_uses);

  // Every number the bridge names is the header's.
  for (const auto& [name, value] : r) {
    ASSERT_TRUE(h.count(name)) << "the bridge names " << name << ", engine.h has no ZARNIK_"
                               << name;
    EXPECT_EQ(value, h[name]) << name << " differs between the bridge and engine.h";
  }
  // And the bridge knows every token kind, op, span op, macro and delimiter.
  for (const auto& [name, value] : h) {
    bool wire = name == "WIRE_VERSION" || name == "JOINT_BIT";
    for (const char* p : {"TOK_", "OP_", "SPAN_", "MACRO_", "DELIM_"}) wire |= has_prefix(name, p);
    if (wire) {
      EXPECT_TRUE(r.count(name)) << "the bridge does not know ZARNIK_" << name;
    }
  }
  // Each delimiter is written when flattening and read when rebuilding.
  EXPECT_EQ(delimiter_uses, 8);
}

}  // namespace
}  // namespace zarnik::test
