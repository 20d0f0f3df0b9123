#!/usr/bin/env bash
# Renders the README's tour: runs the end-to-end journey against a sandbox cloud, which saves
# the windows it passes through into docs/screenshots.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/build.sh release
QT_QPA_PLATFORM=offscreen WB_SCREENSHOT_DIR="$root/docs/screenshots" \
  "$root/build/release/bin/journey_tests"
ls "$root/docs/screenshots"
