#!/usr/bin/env bash
# Runs the syntax benchmark and its baseline in one go over the same files
# and prints both, then zarnik's throughput as a multiple of the baseline's.
#
#   benches/run_syntax_bench.sh [LIST]
#
# LIST defaults to the corpus file list, fetched by corpus/fetch.sh when
# missing. The engine is built as one unity translation unit with -O2, close
# to how the crate builds it, in $ZARNIK_BENCH_BUILD (default build-bench/);
# the baseline with cargo --release into the shared target/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
corpus="${ZARNIK_CORPUS_DIR:-$root/corpus-cache}"
list="${1:-$corpus/files.txt}"
build="${ZARNIK_BENCH_BUILD:-$root/build-bench}"
repeat="${ZARNIK_BENCH_REPEAT:-3}"

if [ ! -f "$list" ] && [ $# -eq 0 ]; then
  "$root/corpus/fetch.sh"
fi

generator=()
if command -v ninja > /dev/null; then generator=(-G Ninja); fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DZARNIK_UNITY_BUILD=ON -DBUILD_TESTING=OFF > /dev/null
cmake --build "$build" --target syntax_bench > /dev/null
CARGO_TARGET_DIR="$root/target" cargo build --quiet --release \
  --manifest-path "$root/benches/syn-baseline/Cargo.toml"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The baseline first: it writes the files it handled, and both measure those.
"$root/target/release/syn-baseline" --repeat "$repeat" --write-ok "$work/common.txt" "$list" \
  | tee "$work/syn.txt"
"$build/syntax_bench" --repeat "$repeat" "$work/common.txt" | tee "$work/zarnik.txt"

echo "zarnik / syn throughput:"
awk '
  FNR == 1 { file++ }
  $2 == "MB/s" || $3 == "MB/s" {
    name = $1; value = ($2 == "MB/s") ? $1 : $2
    if (file == 1) syn[name] = value; else zarnik[name] = value
  }
  END {
    split("lex parse print total", phases, " ")
    for (i = 1; i <= 4; i++) {
      p = phases[i]
      if (syn[p] > 0) printf "  %-6s %6.1fx\n", p, zarnik[p] / syn[p]
    }
  }' "$work/syn.txt" "$work/zarnik.txt"
