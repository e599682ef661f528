#!/usr/bin/env bash
# Installs what the project needs, builds it and runs the main program.
# Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/bin/zm-selfcheck "$@"
