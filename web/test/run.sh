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

# The desktop's picture of the kana keyboard (grade 1, no player yet), drawn by the headless
# runner with the installed fonts and the system's libraries: the browser must draw the same.
echo "web test: the desktop's picture"
ref=$(mktemp -d)
trap 'rm -rf "$ref"' EXIT
mkdir -p "$ref/app" "$ref/config"
XDG_CONFIG_HOME="$ref/config" build/tools/setup/zbx-setup all --appdir "$ref/app" \
  --config "$ref/config/zubrix" --from build/grades >/dev/null
printf '%s\n' "wait 600" "click 120 260" "wait 500" "click 467 327" "wait 1000" \
  "shot $ref/kana-keyboard.png" "quit" >"$ref/script"
XDG_CONFIG_HOME="$ref/config" XDG_DATA_HOME="$ref/data" \
  build/tools/run/zbx-run --appdir "$ref/app" --config "$ref/config/zubrix" "$ref/script" >/dev/null

echo "web test: the game in Chromium"
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
node "$here/e2e.mjs" --site build-web/site --artifacts build-web/e2e-artifacts \
  --desktop-kana-keyboard "$ref/kana-keyboard.png"
