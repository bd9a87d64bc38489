// Building strings.
#include "tokens/string.h"

namespace zarnik {

String operator+(String a, Text b) {
  a += b;
  return a;
}

String decimal(uint64_t n) {
  // Twenty digits are enough for the largest uint64_t, 18446744073709551615.
  char digits[20];
  uint32_t count = 0;
  // Runs at least once, so 0 gives `0`. Digits fill from the end: 42 puts `2` at index 19, then
  // `4` at 18.
  do {
    digits[sizeof digits - ++count] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  return String(Text(digits + sizeof digits - count, count));
}

void append_string_literal_body(Text value, String& out) {
  for (char c : value) {
    if (c == '\n') {
      out += "\\n";
    } else {
      // Only the backslash is added here; the character itself follows unchanged.
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
  }
}

}  // namespace zarnik
