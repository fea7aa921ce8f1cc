#!/usr/bin/env bash
# Tests the browser build that scripts/web.sh --build-only made: the cut-down fonts draw every
# character the game may show exactly as the whole fonts do, and the game plays in the system's
# Chromium by touch (e2e.mjs), leaving a picture of each step in build-web/e2e-artifacts/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cd "$root"

echo "web test: fonts"
cc -O2 -o build-web/check-subset web/fonts/check-subset.c $(pkg-config --cflags --libs SDL2_ttf)
while IFS='=' read -r name whole; do
  build-web/check-subset "$whole" "build-web/fonts/$name" "build-web/fonts/$name.chars"
done <build-web/fonts/sources.txt

echo "web test: the game in Chromium"
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
node "$here/e2e.mjs" --site build-web/site --artifacts build-web/e2e-artifacts
