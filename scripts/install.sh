#!/usr/bin/env bash
# Builds Zubrix and installs it as one portable program folder with all six grades.
# The folder is $ZUBRIX_DIR, by default ~/.local/share/zubrix. Prints the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >&2

appdir=${ZUBRIX_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/zubrix}
cmake -S . -B build -G Ninja >&2
cmake --build build -j "$(nproc)" >&2
cmake --install build --prefix "$appdir" >&2

# The game creates its controls through the per-user class registry.
if [ -x "$appdir/zbx-regsvr" ]; then
  for module in "$appdir"/qjoverl3.so "$appdir"/qjar1.so; do
    [ -f "$module" ] && "$appdir/zbx-regsvr" "$module" >&2
  done
fi
# Grade set-up keeps the players and records of a grade that is already installed.
if [ -x "$appdir/zbx-setup" ]; then
  # Every grade whose question set was built (all six once their sources exist).
  "$appdir/zbx-setup" all --appdir "$appdir" >&2
fi
echo "$appdir"
