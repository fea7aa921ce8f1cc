#!/usr/bin/env bash
# Builds and installs Zubrix with all six grades, then starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
appdir=$(bash scripts/install.sh)
if [ -x "$appdir/zbrx32" ]; then
  exec "$appdir/zbrx32"
fi
# Until the game program is built, the widget gallery shows the platform layer.
exec "$appdir/zbx-gallery"
