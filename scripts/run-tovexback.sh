#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and starts tovexback on the embedded SQLite default.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" tovexback
exec "${TOVEX_BUILD_DIR:-$here/build}/bin/tovexback"
