#!/usr/bin/env bash
# Installs the Debian packages Zubrix needs. Idempotent: packages already present are left
# alone. Runs as root or through sudo.
#   install-deps.sh          everything: to build, run and test, the browser version too
#                            (scripts/test.sh)
#   install-deps.sh --play   only what building and running the game needs (scripts/play.sh)
#   install-deps.sh --web    what building and serving the browser version needs (scripts/web.sh)
set -euo pipefail

# Building the game, its modules, tools and data, and running it.
play_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libsqlite3-dev libfontconfig-dev libfreetype-dev zlib1g-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-core
)
# The tests, fuzz targets and benchmarks; the dictionaries the question-set checks read; the
# private X server and input tools of the end-to-end tests; the browser that prints the
# teacher's report and the tool that turns its pages into pictures.
test_packages=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  kanjidic edict
  xvfb xdotool x11-utils x11-apps python3
  chromium poppler-utils
)
# The browser version: the compiler; `apt-get source` for the libraries built to WebAssembly
# and tclsh, which generates SQLite's single source file; the font finder and subsetter; the
# precompressed copies; Chromium with Node.js for its test.
web_packages=(
  emscripten dpkg-dev xz-utils tcl fontconfig python3-fonttools brotli chromium nodejs
)

want_web=0
case "${1:-}" in
  --play) packages=("${play_packages[@]}") ;;
  --web) packages=("${play_packages[@]}" "${web_packages[@]}"); want_web=1 ;;
  "") packages=("${play_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"); want_web=1 ;;
  *) echo "usage: install-deps.sh [--play|--web]" >&2; exit 2 ;;
esac
# Some machines carry a Node.js build that bundles npm; Debian's npm would conflict with it.
if [ "$want_web" -eq 1 ] && ! command -v npm >/dev/null; then packages+=(npm); fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

# `apt-get source` needs a deb-src entry; add one beside the system's own deb entries.
src_list=/etc/apt/sources.list.d/zubrix-deb-src.sources
need_update=0
if [ "$want_web" -eq 1 ] && ! grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  sed -n '/^Types:/,/^$/p' /etc/apt/sources.list.d/*.sources 2>/dev/null |
    sed 's/^Types: deb$/Types: deb-src/' | $sudo tee "$src_list" >/dev/null
  if ! [ -s "$src_list" ]; then
    grep -hs '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee /etc/apt/sources.list.d/zubrix-deb-src.list >/dev/null
    $sudo rm -f "$src_list"
  fi
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ] && [ "$need_update" -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi
$sudo apt-get update -q
[ ${#missing[@]} -eq 0 ] || $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
