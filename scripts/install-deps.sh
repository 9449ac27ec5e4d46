#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need. Idempotent.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config lld ccache clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools adwaita-icon-theme libqt6sql6-sqlite libqt6sql6-psql qt6-charts-dev
  libsqlite3-dev libsodium-dev libfreexl-dev libminizip-dev libzint-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev mdbtools
  postgresql postgresql-client postgresql-contrib libpq-dev
  xvfb xdotool fonts-noto-cjk poppler-utils python3-xlrd
  python3-pyftpdlib openbox libxtst-dev libx11-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y "${missing[@]}"
fi
