#!/usr/bin/env bash
# Runs the runtime behaviour tests (projections, project_replace and its drop
# order while destructors panic, pinned drops) under valgrind memcheck: the
# unsafe code zarnik generates, and its runtime crate, must show 0 errors and
# no leaks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

if ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed: memcheck run of the runtime tests skipped"
  exit 0
fi

# package, then its test targets
suites=(
  "zarnik destructors unpin"
  "zarnik-tests derive_struct derive_enum derive_replace pinned_drop_runtime pinned_drop_bodies macro_generated attribute readme_example hygiene_pinned_drop hygiene_project_replace"
)
for suite in "${suites[@]}"; do
  read -r package targets <<<"$suite"
  args=(-p "$package")
  for t in $targets; do args+=(--test "$t"); done
  # The test binaries, as cargo reports them.
  cargo test "${args[@]}" -j "$jobs" --no-run --message-format=json 2>/dev/null |
    grep -o '"executable":"[^"]*"' | sed 's/"executable":"\(.*\)"/\1/' >"$root/target/valgrind-$package.list"
  while read -r binary; do
    echo "== memcheck: $(basename "$binary")"
    valgrind --quiet --error-exitcode=1 --leak-check=full --show-leak-kinds=definite,indirect \
      --suppressions="$root/scripts/valgrind.supp" \
      --errors-for-leak-kinds=definite,indirect "$binary" --test-threads=2 -q
  done <"$root/target/valgrind-$package.list"
done
