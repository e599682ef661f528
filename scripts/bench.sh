#!/usr/bin/env bash
# Builds the project and runs every benchmark under bench/, printing its figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DZM_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
for b in build/bench/*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b"
done
