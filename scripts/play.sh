#!/usr/bin/env bash
# Builds and installs Zubrix with all six grades, then starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
appdir=$(bash scripts/install.sh)
exec "$appdir/zbrx32"
