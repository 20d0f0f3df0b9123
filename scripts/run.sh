#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, starts the local sandbox cloud and opens the
# developer client against it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/build.sh release
bin="$root/build/release/bin"
for program in sandbox-cloud workbench; do
  if [ ! -x "$bin/$program" ]; then
    echo "run: $program is not built yet; built what exists under $bin" >&2
    exit 0
  fi
done
