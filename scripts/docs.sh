#!/usr/bin/env bash
# Redraws the pictures of the README from the project's own tools: the cast of characters and a
# filmstrip of one delivery, both under docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
build_dir=${ZM_BUILD_DIR:-build}
mkdir -p docs
QT_QPA_PLATFORM=offscreen "$build_dir/bin/zm-contactsheet" --cast --scale=2 docs/characters.png
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
  "$build_dir/bin/zm-player" --chara ZMPPombo.zpl --filmstrip docs/filmstrip.png
