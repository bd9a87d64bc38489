#!/usr/bin/env bash
# Fetches the parser corpus: the sources of the crates pinned by
# corpus/Cargo.toml and Cargo.lock (for the host platform), copied into
# $ZARNIK_CORPUS_DIR (default: corpus-cache/ at the repository root), and
# writes the list of their .rs files to $ZARNIK_CORPUS_DIR/files.txt.
# Uses cargo's own download cache, so a second run takes a few seconds.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${ZARNIK_CORPUS_DIR:-$here/../corpus-cache}"
mkdir -p "$out/crates"
out="$(cd "$out" && pwd)"
host="$(rustc -vV | sed -n 's/^host: //p')"

cargo fetch --locked --manifest-path "$here/Cargo.toml" --target "$host" --quiet

# The resolved packages for the host, from cargo's own description of them.
cargo metadata --locked --format-version 1 --filter-platform "$host" \
    --manifest-path "$here/Cargo.toml" 2>/dev/null |
  grep -o '"manifest_path":"[^"]*"' | sed 's/^"manifest_path":"//; s/"$//' |
  grep -v "^$here/" | sort -u |
  # Generated kernel bindings: half a million lines of one repetitive shape
  # that would drown the hand-written code in the timings.
  grep -v '/linux-raw-sys-[^/]*/Cargo.toml$' > "$out/manifests.txt"

while IFS= read -r manifest; do
  src="$(dirname "$manifest")"
  dest="$out/crates/$(basename "$src")"
  if [ ! -d "$dest" ]; then
    cp -R "$src" "$dest.partial"
    mv "$dest.partial" "$dest"
  fi
done < "$out/manifests.txt"

(cd "$out/crates" && find . -name '*.rs' -type f | sed 's|^\./||' | LC_ALL=C sort) |
  sed "s|^|$out/crates/|" > "$out/files.txt"

files=$(wc -l < "$out/files.txt")
lines=$(tr '\n' '\0' < "$out/files.txt" | xargs -0 cat | wc -l)
echo "corpus: $(wc -l < "$out/manifests.txt") crates, $files files, $lines lines in $out"
