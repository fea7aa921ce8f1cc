#!/usr/bin/env bash
# Installs the Debian packages Zubrix needs. Idempotent: packages already present are left
# alone. Runs as root or through sudo.
#   install-deps.sh          everything: to build, run and test (scripts/test.sh)
#   install-deps.sh --play   only what building and running the game needs (scripts/play.sh)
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

case "${1:-}" in
  --play) packages=("${play_packages[@]}") ;;
  "") packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: install-deps.sh [--play]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && { echo "install-deps: all packages present"; exit 0; }

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
