#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and runs every test: a normal build, then an
# AddressSanitizer + UndefinedBehaviorSanitizer build (clang) with the fuzzers, each fuzzer
# for FUZZ_SECONDS (default 20). WB_FLAVOURS limits the builds, e.g. WB_FLAVOURS=release.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/check-format.sh

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}

for flavour in ${WB_FLAVOURS:-release asan}; do
  echo "== build: $flavour"
  bash scripts/build.sh "$flavour"
  echo "== tests: $flavour"
  ctest --test-dir "build/$flavour" --output-on-failure -j "$(nproc)" --timeout 600
  if [ "$flavour" = asan ]; then
    echo "== fuzzers"
    bash scripts/fuzz.sh "build/$flavour" "${FUZZ_SECONDS:-20}"
  fi
done
echo "== all tests passed"
