#!/usr/bin/env bash
# Configures and builds one flavour of the project.
# Usage: scripts/build.sh release|asan [extra cmake arguments]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
shift || true
case "$flavour" in
  release)
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DWB_WERROR=ON "$@" >/dev/null ;;
  asan)
    CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/asan" -G Ninja \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWB_WERROR=ON -DWB_SANITIZE=ON -DWB_FUZZ=ON \
      -DWB_BENCH=OFF "$@" >/dev/null ;;
  *) echo "unknown flavour $flavour" >&2; exit 2 ;;
esac
cmake --build "$root/build/$flavour" -j "$(nproc)"
