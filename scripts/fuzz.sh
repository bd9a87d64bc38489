#!/usr/bin/env bash
# Runs both libFuzzer harnesses (engine/fuzz/) for a while each and fails on
# any crash. Needs a clang build with the harnesses (scripts/sanitizers.sh
# makes one in build-asan).
#
#   scripts/fuzz.sh [SECONDS_EACH] [BUILD_DIR] [JOBS]
#
# Defaults: 30 s each, build-asan, 1 job. New inputs go to BUILD_DIR/fuzz-corpus/
# (seeded from the committed corpus); a crash leaves its input in
# BUILD_DIR/fuzz-artifacts/: keep it in engine/fuzz/corpus/crashes/<harness>/
# once fixed, so that CTest replays it. A long campaign, e.g. an hour on
# 8 cores:  scripts/fuzz.sh 3600 build-asan 8
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
build=${2:-build-asan}
jobs=${3:-1}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
fuzz="$root/zarnik-macros/engine/fuzz"

for harness in fuzz_source fuzz_wire; do
  if [ ! -x "$build/$harness" ]; then
    echo "no $build/$harness: build the harnesses with clang first (scripts/sanitizers.sh)" >&2
    exit 1
  fi
  kind=${harness#fuzz_}
  corpus="$build/fuzz-corpus/$kind"
  artifacts="$build/fuzz-artifacts/$kind"
  mkdir -p "$corpus" "$artifacts"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192
        -print_final_stats=1 -artifact_prefix="$artifacts/")
  [ "$kind" = source ] && args+=(-dict="$fuzz/rust.dict")
  if [ "$jobs" -gt 1 ]; then args+=(-fork="$jobs"); fi
  echo "== fuzzing $harness for ${seconds}s ($jobs job(s))"
  "$build/$harness" "${args[@]}" "$corpus" "$fuzz/corpus/$kind" "$fuzz/corpus/crashes/$kind" \
    2>"$build/fuzz-$kind.log" || {
    tail -n 40 "$build/fuzz-$kind.log" >&2
    echo "$harness found a crash; its input is in $artifacts" >&2
    exit 1
  }
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/fuzz-$kind.log" || true
done
