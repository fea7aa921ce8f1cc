#!/usr/bin/env bash
# Installs the Debian packages Zubrix needs to build, run and test.
# `install-deps.sh web` adds what the browser build and its test need (emscripten, Chromium, the
# font subsetter, the Debian sources of the libraries built to WebAssembly).
# Idempotent: packages already present are left alone. Runs as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libsqlite3-dev libfontconfig-dev libfreetype-dev zlib1g-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-core
  kanjidic edict
  xvfb xdotool x11-utils x11-apps python3
)
web_packages=(
  emscripten chromium python3-fonttools dpkg-dev brotli
)

want_web=0
for arg in "$@"; do
  case "$arg" in
    web) want_web=1 ;;
    *) echo "install-deps: unknown list '$arg' (known: web)" >&2; exit 2 ;;
  esac
done
if [ "$want_web" -eq 1 ]; then
  packages+=("${web_packages[@]}")
  # Some machines carry a Node.js build that bundles npm; Debian's npm would conflict with it.
  command -v npm >/dev/null || packages+=(npm)
fi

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
