// Building strings.
#include "tokens/string.h"

namespace zarnik {

String operator+(String a, Text b) {
  a += b;
  return a;
}

String decimal(uint64_t n) {
  // Twenty digits hold the largest uint64_t, 18446744073709551615; no terminator is stored.
  char digits[20];
  uint32_t count = 0;
  // Tests after storing a digit, so 0 gives "0", not an empty string.
  do {
    digits[sizeof digits - ++count] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  return String(Text(digits + sizeof digits - count, count));
}

}  // namespace zarnik
