#!/usr/bin/env bash
# Runs the fuzz targets of our file readers for longer than the tests do:
#   scripts/fuzz.sh [SECONDS [TARGET...]]
# SECONDS for each target (default 600); TARGETs by name (xlsx, biff, ...; default all).
# New inputs are kept in build/fuzz/corpus/<target>, crashes in build/fuzz/crashes/<target>.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TOVEX_BUILD_DIR:-$here/build}"
seconds="${1:-600}"
shift || true
"$here/scripts/build.sh" tvx_fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$here"/tests/fuzz/fuzz_*.cpp; do
    n="$(basename "$f" .cpp)"
    targets+=("${n#fuzz_}")
  done
fi
for t in "${targets[@]}"; do
  mkdir -p "$build/fuzz/corpus/$t" "$build/fuzz/crashes/$t"
  echo "== fuzz_$t for ${seconds}s"
  "$build/fuzz/bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/fuzz/crashes/$t/" "$build/fuzz/corpus/$t" "$here/tests/fuzz/corpus/$t"
done
