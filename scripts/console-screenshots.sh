#!/usr/bin/env bash
# Takes the console's screenshots again (every page, in English and Turkish, desktop and phone)
# into docs/screenshots/, with the browser test's own server, players and browser.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/console-browser-deps.sh
cmake --build build/test --target zorvana-server zorvana-admin >/dev/null
node tests/console/browser/console.test.js --server build/test/apps/zorvana-server/zorvana-server \
  --admin build/test/apps/zorvana-admin/zorvana-admin --screenshots docs/screenshots
