#!/usr/bin/env bash
# Runs every test of zarnik: the C++ engine's unit, golden and corpus tests
# (CTest), the same under sanitizers with a short fuzzing run (clang only),
# then the real-compiler tests of the Rust crates, the release code of the
# projections, the runtime tests under valgrind, and the lint check.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

echo "== real-world corpus for the syntax layer"
bash corpus/fetch.sh

echo "== C++ engine (CTest)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

scripts/sanitizers.sh

echo "== Rust crates (cargo test)"
cargo test --workspace -j "$jobs"

echo "== release code of the projections against hand-written ones"
scripts/release-code.sh

echo "== runtime tests under valgrind memcheck"
scripts/valgrind.sh

echo "== lints on generated code and on the crates (clippy)"
if cargo clippy --version >/dev/null 2>&1; then
  cargo clippy -p zarnik-tests -p zarnik-tests-edition2015 --tests -j "$jobs" -- -D warnings
  # The crates users build: clippy takes the workspace's `rust-version` as the
  # supported minimum, and `incompatible_msrv` refuses any newer API.
  cargo clippy -p zarnik -p zarnik-bridge -p zarnik-macros --all-targets -j "$jobs" -- \
    -D warnings -D clippy::incompatible_msrv
else
  echo "clippy is not installed (rustup component add clippy): lint check skipped"
fi
