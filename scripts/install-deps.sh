#!/usr/bin/env bash
# Installs the Debian packages Zorvana builds and tests with. Safe to run again:
# packages already present are skipped, and apt is only consulted when one is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libsodium-dev libstb-dev
  libsecret-1-dev libcurl4-openssl-dev
  libboost-dev libssl-dev
  postgresql libpq-dev haproxy
  libgtest-dev libgmock-dev libbenchmark-dev redis-server
  fonts-dejavu-core xvfb xauth
  chromium
)
# The browser tests need Node.js with npm. A machine may already carry a Node.js that bundles npm
# (and conflicts with Debian's npm package): only a machine without npm gets Debian's pair.
if ! command -v npm >/dev/null 2>&1; then packages+=(nodejs npm); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
