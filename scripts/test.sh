#!/usr/bin/env bash
# Installs what the project needs, builds it and runs the whole test suite.
#   scripts/test.sh             the normal build, in build/
#   scripts/test.sh --sanitize  an AddressSanitizer + UndefinedBehaviorSanitizer build, in build-asan/
# Further arguments go to ctest, e.g. scripts/test.sh -R '^config\.'
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

configure=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  export ZM_BUILD_DIR=${ZM_BUILD_DIR:-build-asan}
  configure+=(-DZM_SANITIZE=ON -DZM_BUILD_BENCH=OFF)
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
fi
scripts/build.sh "${configure[@]}"
cd "${ZM_BUILD_DIR:-build}"
ctest --output-on-failure --parallel "$(nproc)" "$@"
