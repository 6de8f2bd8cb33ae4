#!/usr/bin/env bash
# Installs the console's browser test packages (puppeteer-core, pinned by package-lock.json) from
# the npm registry. It never downloads a browser: the test drives Debian's chromium.
set -euo pipefail
cd "$(dirname "$0")/../tests/console/browser"
if [ -d node_modules/puppeteer-core ] && [ node_modules/.package-lock.json -nt package-lock.json ]; then
  exit 0
fi
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts
