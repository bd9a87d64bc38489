// Test support: the engine's Text and String beside the standard library's
// strings, which the tests and tools work with.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "tokens/string.h"
#include "tokens/text.h"

namespace zarnik {

// Prints a Text or a String; gtest shows values in failure messages with it.
inline std::ostream& operator<<(std::ostream& os, Text t) { return os.write(t.data, t.size); }

namespace test {

inline std::string str(Text t) { return std::string(t.data, t.size); }
inline std::string_view view(Text t) { return std::string_view(t.data, t.size); }

}  // namespace test
}  // namespace zarnik
