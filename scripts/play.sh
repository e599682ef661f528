#!/usr/bin/env bash
# Installs what the project needs, builds it and plays one delivery of a sample message: on
# screen when a display is there, else offscreen into build/filmstrip.png.
# Arguments go to the player (build/bin/zm-player --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/bin/zm-player "$@"
