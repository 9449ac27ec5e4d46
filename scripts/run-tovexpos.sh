#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and starts tovexpos. The build makes the local
# file SysFile/Tovex.db beside the program; a program folder without one gets that file.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" tovexpos
bin="${TOVEX_BUILD_DIR:-$here/build}/bin"
home="${TOVEX_HOME:-$bin}"
if [ ! -e "$home/SysFile/Tovex.db" ]; then
  install -d -m 0700 "$home/SysFile"
  install -m 0600 "$bin/SysFile/Tovex.db" "$home/SysFile/Tovex.db"
fi
exec "$bin/tovexpos"
