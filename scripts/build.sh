#!/usr/bin/env bash
# Configures and builds the project into build/ (or the folder given as ZM_BUILD_DIR).
# Extra arguments go to the configure step, e.g. -DZM_SANITIZE=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ZM_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja "$@" >/dev/null
# CMAKE_BUILD_PARALLEL_LEVEL limits the compile jobs (default: one per core).
cmake --build "$build_dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
