#!/usr/bin/env bash
# The C++ engine under sanitizers, built with clang:
#   build-asan  ASan + UBSan (and libstdc++ assertions): the whole CTest suite,
#               the replay of the fuzz corpus among it, then both libFuzzer
#               harnesses for FUZZ_SECONDS each (default 30);
#   build-tsan  ThreadSanitizer: the engine tests, among them 16 threads
#               expanding different inputs at once.
# Without clang++ it says so and skips (CI installs clang).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
fuzz_seconds=${FUZZ_SECONDS:-30}

if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed: sanitizer, thread and fuzz runs skipped"
  echo "(apt-get install clang libclang-rt-dev, or see .ci/run)"
  exit 0
fi

echo "== C++ engine under ASan + UBSan (build-asan)"
cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZARNIK_SANITIZE=address,undefined >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzzing (${fuzz_seconds}s per harness)"
scripts/fuzz.sh "$fuzz_seconds" build-asan

echo "== C++ engine under ThreadSanitizer (build-tsan)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZARNIK_SANITIZE=thread -DZARNIK_FUZZ=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target engine_tests
# The thread test and the tests of the C entry point it builds on; the deep
# nesting tests stay with the other builds (ThreadSanitizer's frames are many
# times larger, and it keeps a shadow of the stack that they would exhaust).
TSAN_OPTIONS=halt_on_error=1 build-tsan/engine_tests --gtest_brief=1 \
  --gtest_filter='ConcurrentExpansion.*:ZarnikExpand*:Calls/ZarnikExpand*'
