#!/usr/bin/env bash
# Sets up, builds and runs every test: SQLite always, PostgreSQL in a throw-away cluster.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TOVEX_BUILD_DIR:-$here/build}"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
cd "$build"
# pg_virtualenv starts a private cluster and exports PGHOST, PGPORT, PGUSER and PGPASSWORD.
exec pg_virtualenv -t bash -c 'ctest --output-on-failure --parallel "$(nproc)" --timeout 900'
