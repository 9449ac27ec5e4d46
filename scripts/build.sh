#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (or $TOVEX_BUILD_DIR); targets named as
# arguments are built alone, with what they need.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TOVEX_BUILD_DIR:-$here/build}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel "${TOVEX_JOBS:-$(nproc)}" ${1:+--target "$@"}
