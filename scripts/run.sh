#!/usr/bin/env bash
# Installs what is missing, builds the release app and starts it in its window on the embedded
# backend. Extra arguments go to the app (see: build/release/apps/zorvana/zorvana --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release
exec build/release/apps/zorvana/zorvana "$@"
