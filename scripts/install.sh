#!/usr/bin/env bash
# Builds what the game needs (not the tests) and installs it as one portable program folder
# with all six grades, and puts it in the desktop's menu. The folder is $ZUBRIX_DIR, by default
# ~/.local/share/zubrix. Prints the folder. scripts/uninstall.sh takes it away again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --play >&2

appdir=${ZUBRIX_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/zubrix}
cmake -S . -B build -G Ninja >&2
cmake --build build --target play -j "$(nproc)" >&2
bash scripts/install-app.sh build "$appdir"
echo "$appdir"
