#!/usr/bin/env bash
# Builds the browser version of Zubrix and serves it on this machine.
#
#   bash scripts/web.sh                  build, then serve on 127.0.0.1 (prints the address)
#   bash scripts/web.sh --build-only     build only
#   bash scripts/web.sh --port 8640      serve on this port (default: a free one)
#   bash scripts/web.sh --out DIR        also copy the ready folder to DIR
#
# The ready folder (build-web/site) holds index.html, the program (zubrix.js, zubrix.wasm), its
# files (zubrix-data.*), the teacher page (teacher.html, zubrix-teacher.*) and the offline copy's
# service worker: copy it as it is to any web server. The libraries built for WebAssembly are
# kept in ${ZUBRIX_WEB_CACHE:-~/.cache/zubrix-web}.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=1
port=0
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port=$2; shift ;;
    --out) out=$2; shift ;;
    *) echo "usage: scripts/web.sh [--build-only] [--port N] [--out DIR]" >&2; exit 2 ;;
  esac
  shift
done

log() { echo "web: $*" >&2; }
bash scripts/install-deps.sh --web >&2
jobs=$(nproc)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# 1. The native build's build-time tools draw the pictures, sounds and icon, build the play
#    screen's form and the question sets, and write the Shift-JIS tables.
log "host tools and files"
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja "${launcher[@]}" >&2
cmake --build build -j "$jobs" \
  --target zbx-cp932-table zbx_assets zbx_icon zbx_play_form zbx_questions >&2

# 2. SDL2, SDL2_ttf, FreeType, HarfBuzz, SQLite and zlib for WebAssembly (cached by version).
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
log "libraries"
deps=$(bash web/deps/build-deps.sh)

# 3. The program.
log "program"
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZBX_WEB_DEPS="$deps" -DZBX_HOST_BUILD="$root/build" "${launcher[@]}" >&2
cmake --build build-web -j "$jobs" --target zubrix zubrix-teacher >&2

# 4. The fonts, cut down to the characters the game can show (again only when an input changed).
log "fonts"
ft_src=$(ls -d "${ZUBRIX_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zubrix-web}"/src/freetype-*/ | head -1)
program_text=$(git ls-files 'game/*.cc' 'game/*.h' 'shell/*.cc' 'component/*.cc' 'overlay/*.cc' \
  'archive/*.cc' | grep -v -e '_test\.cc$' -e '/testing/' -e '/tests/')
content_text="data/questions/grade1.tsv data/questions/grade2.tsv data/questions/grade3.tsv
  data/questions/grade4.tsv data/questions/grade5.tsv data/questions/grade6.tsv build/assets/ZBRX32.HLP"
font() { fc-match -f '%{file}' "$1"; }
fonts="ipag.ttf=$(font IPAGothic) ipagp.ttf=$(font IPAPGothic) ipam.ttf=$(font IPAMincho):program
  ipamp.ttf=$(font IPAPMincho):program DejaVuSans.ttf=$(font 'DejaVu Sans')"
stamp=$( (cat web/fonts/subset-fonts.py $program_text $content_text; echo "$fonts") | sha256sum | cut -c1-16)
if ! [ -f "build-web/fonts/.stamp-$stamp" ]; then
  rm -rf build-web/fonts
  # shellcheck disable=SC2086
  /usr/bin/python3 web/fonts/subset-fonts.py --out build-web/fonts --freetype-src "$ft_src" \
    --program-text $program_text --content-text $content_text --font $fonts
  touch "build-web/fonts/.stamp-$stamp"
fi
# Which whole font each came from, for the test that compares them (web/test/run.sh).
for f in $fonts; do echo "${f%%:*}"; done >build-web/fonts/sources.txt

# 5. The ready folder.
log "site"
data=()
for f in build-web/fonts/*.ttf; do data+=("fonts/$(basename "$f")=$f"); done
for n in 1 2 3 4 5 6; do
  for f in build/grades/K${n}QXV/*; do data+=("grades/K${n}QXV/$(basename "$f")=$f"); done
done
data+=("ZBRX32.HLP=build/assets/ZBRX32.HLP" "Uge.wav=build/assets/Uge.wav")
python3 web/tools/make-site.py --out build-web/site --page web/page \
  --program build-web/web/zubrix.js --icon build/assets/zubrix.png --data "${data[@]}"
if [ -n "$out" ]; then
  mkdir -p "$out"
  cp -r build-web/site/. "$out/"
  log "copied to $out"
fi

if [ "$serve" -eq 1 ]; then
  log "serving build-web/site (Ctrl+C ends)"
  exec python3 web/tools/serve.py build-web/site --port "$port"
fi
