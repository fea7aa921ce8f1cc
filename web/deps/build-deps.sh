#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf, FreeType, HarfBuzz, SQLite, zlib) to
# WebAssembly from Debian's own sources, and keeps them in a cache keyed by their versions, this
# script and the compiler, so a machine builds them once.
#
# Every library is compiled from an explicit list of its source files: a CMake or autoconf
# configure under emcc starts the compiler for every check and takes many times the build.
#
#   web/deps/build-deps.sh            prints the folder holding include/ and lib/
# Environment: ZUBRIX_WEB_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/zubrix-web), JOBS.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${ZUBRIX_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zubrix-web}
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
log() { echo "web-deps: $*" >&2; }

# Source package -> the version `apt-get source` would fetch (no download needed to know it).
src_packages=(libsdl2 libsdl2-ttf freetype harfbuzz sqlite3 zlib)
declare -A version
# zlib is the one the desktop build links (zlib1g-dev's source), the others apt's newest.
for p in "${src_packages[@]}"; do
  if [ "$p" = zlib ]; then
    v=$(dpkg-query -W -f='${source:Version}' zlib1g-dev 2>/dev/null || true)
    v=${v#*:}
  else
    v=$(apt-get source --print-uris -qq "$p" 2>/dev/null |
      awk -v p="$p" '$2 ~ "^" p "_.*\\.dsc$" { v = $2; sub("^" p "_", "", v); sub(/\.dsc$/, "", v); print v; exit }')
  fi
  [ -n "$v" ] || { log "no Debian source for $p (is a deb-src entry present? scripts/install-deps.sh --web adds one)"; exit 1; }
  version[$p]=$v
done

key_text="$(for p in "${src_packages[@]}"; do echo "$p ${version[$p]}"; done)
$(emcc --version 2>/dev/null | head -1)
$(sha256sum "$0" "$here"/*.h | cut -d' ' -f1)"
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
prefix=$cache/deps-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log "building into $prefix"
src_root=$cache/src
mkdir -p "$src_root"
work=$(mktemp -d "$cache/work-XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib"

# Unpacked (Debian patches applied) source tree of a package, fetched once.
source_tree() {
  local p=$1 v=${version[$1]} upstream
  upstream=${v#*:}
  upstream=${upstream%-*}
  local dir=$src_root/$p-$upstream
  if ! [ -f "$dir/.unpacked" ]; then
    # apt-get wants the version with its epoch, which the file names leave out (zlib has one).
    local full
    full=$(apt-cache showsrc "$p" 2>/dev/null | awk -v v="$v" \
      '$1 == "Version:" { w = $2; sub(/^[0-9]+:/, "", w); if (w == v) { print $2; exit } }')
    (cd "$src_root" && rm -rf "$dir" && apt-get source -qq --download-only "$p=${full:-$v}" >&2 &&
      dpkg-source --no-check -x "${p}_${v#*:}.dsc" "$dir" >/dev/null) ||
      { log "cannot fetch the source of $p $v"; exit 1; }
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# add LIB CFLAGS... -- SOURCES...: queues the sources of one library with their flags; build_all
# compiles everything queued in one parallel pool and makes one archive per library in lib/.
libs=()
add() {
  local lib=$1; shift
  local flags=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  local objdir=$work/$lib cc=emcc
  mkdir -p "$objdir"
  case "$1" in *.cc|*.cpp) cc=em++ ;; esac
  { echo '#!/bin/bash'; printf 'exec %s' "$cc"; printf ' %q' "${flags[@]}"; echo ' -c "$1" -o "$2"'; } \
    >"$objdir/cc.sh"
  printf '%s\n' "$@" | awk -v d="$objdir" '{ o=$0; gsub(/[\/.]/, "_", o); print d "/cc.sh\t" $0 "\t" d "/" o ".o" }' \
    >"$objdir/list"
  libs+=("$lib")
  log "$lib: $# files"
}

build_all() {
  local lists=()
  for lib in "${libs[@]}"; do lists+=("$work/$lib/list"); done
  # The biggest single files first, so they do not finish last on their own.
  cat "${lists[@]}" | awk -F'\t' '{ print ($2 ~ /harfbuzz\.cc$|sqlite3\.c$/ ? 0 : 1) "\t" $0 }' |
    sort -s -t$'\t' -k1,1 | cut -f2- | tr '\t' '\n' |
    xargs -d '\n' -n 3 -P "$jobs" bash -c 'exec bash "$0" "$1" "$2"' ||
    { log "compile failed"; exit 1; }
  for lib in "${libs[@]}"; do
    cut -f3 "$work/$lib/list" | xargs emar rcs "$prefix/lib/lib$lib.a"
  done
}

opt=(-O2)

# --- SQLite. The game keeps one table of text keys and values, so the SQL it never uses is
# left out: what the parser knows of when the amalgamation is generated from the source tree
# (with the host's compiler and tclsh), the rest when it is compiled. One thread, no extensions
# loaded from files; the page lets one tab at a time write. No write-ahead log: it needs shared
# memory, and one journal file is simpler to keep in IndexedDB (asking for WAL keeps the
# rollback journal). The store's damage check needs the integrity check and the pragma
# functions (pragma_table_info), which are virtual tables.
sqlite_omit=(ALTERTABLE ANALYZE AUTHORIZATION AUTOVACUUM COMPLETE CTE DATETIME_FUNCS
  DECLTYPE DEPRECATED EXPLAIN FOREIGN_KEY GENERATED_COLUMNS GET_TABLE INCRBLOB
  JSON LOAD_EXTENSION PROGRESS_CALLBACK REINDEX SHARED_CACHE TRIGGER UTF16 VIEW
  WAL WINDOWFUNC)
sqlite_flags=()
for o in "${sqlite_omit[@]}"; do sqlite_flags+=("-DSQLITE_OMIT_$o"); done
sqlite=$(source_tree sqlite3)
bld=$sqlite/bld-$(printf '%s' "${sqlite_flags[*]}" | sha256sum | cut -c1-12)
if ! [ -f "$bld/sqlite3.c" ]; then
  log "sqlite: generating the amalgamation"
  rm -rf "$bld"
  (mkdir -p "$bld" && cd "$bld" &&
    CFLAGS="${sqlite_flags[*]}" ../configure -q --disable-tcl --disable-math >/dev/null &&
    make -s sqlite3.c >/dev/null 2>&1)
fi
mkdir -p "$prefix/include"
cp "$bld/sqlite3.h" "$prefix/include/"
add sqlite3 "${opt[@]}" -DSQLITE_THREADSAFE=0 "${sqlite_flags[@]}" \
  -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -- "$bld/sqlite3.c"

# --- FreeType: the modules a TrueType font needs, configured as Debian configures it (no HarfBuzz
# in the autohinter), so glyphs come out as on the desktop.
ft=$(source_tree freetype)
mkdir -p "$work/ftconfig/freetype/config"
cp "$here/ftmodule.h" "$work/ftconfig/freetype/config/ftmodule.h"
ft_sources=()
for f in base/ftsystem.c base/ftinit.c base/ftdebug.c base/ftbase.c base/ftbbox.c \
  base/ftbitmap.c base/ftglyph.c base/ftmm.c base/ftstroke.c base/ftsynth.c base/ftgasp.c \
  base/fttype1.c truetype/truetype.c sfnt/sfnt.c autofit/autofit.c psnames/psnames.c \
  gzip/ftgzip.c; do
  ft_sources+=("$ft/src/$f")
done
# The rasterizer chooses how to step along curves by processor: 64-bit desktops by differences,
# others by splitting, and glyph edges would come out a level apart from the desktop's. The
# browser has 64-bit integers too, so it gets the desktop's way.
mkdir -p "$work/smooth"
cp "$ft"/src/smooth/*.c "$ft"/src/smooth/*.h "$work/smooth/"
sed -i 's/^    defined( _M_ARM64 )$/    defined( _M_ARM64 ) || defined( __wasm__ )/' "$work/smooth/ftgrays.c"
grep -q '__wasm__' "$work/smooth/ftgrays.c" || { log "freetype: ftgrays.c no longer looks as expected"; exit 1; }
ft_sources+=("$work/smooth/smooth.c")
add freetype "${opt[@]}" -DFT2_BUILD_LIBRARY -I"$work/ftconfig" -I"$ft/include" -- "${ft_sources[@]}"
cp -r "$ft/include/." "$prefix/include/freetype2/"
cp "$here/ftmodule.h" "$prefix/include/freetype2/freetype/config/ftmodule.h"

# --- HarfBuzz: one translation unit, with its FreeType functions; without the tables TrueType
# fonts like the game's never have (CFF outlines, Apple layout, colour, maths, bitmaps).
hb=$(source_tree harfbuzz)
add harfbuzz "${opt[@]}" -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT \
  -DHB_NO_CFF -DHB_NO_AAT -DHB_NO_COLOR -DHB_NO_MATH -DHB_NO_BITMAP -DHB_NO_META \
  -I"$prefix/include/freetype2" -- "$hb/src/harfbuzz.cc"
mkdir -p "$prefix/include/harfbuzz"
cp "$hb"/src/hb.h "$hb"/src/hb-*.h "$prefix/include/harfbuzz/"

# --- SDL2: emscripten's own configuration, less OpenGL (frames are drawn in software) and the
# disk audio driver.
sdl=$(source_tree libsdl2)
mkdir -p "$prefix/include/SDL2"
cp "$sdl"/include/*.h "$prefix/include/SDL2/"
sed -e '/SDL_VIDEO_RENDER_OGL_ES2\|SDL_VIDEO_OPENGL_ES2\|SDL_VIDEO_OPENGL_EGL\|SDL_AUDIO_DRIVER_DISK/d' \
  "$sdl/include/SDL_config_emscripten.h" >"$prefix/include/SDL2/SDL_config.h"
sdl_sources=()
for d in . atomic audio audio/dummy audio/emscripten cpuinfo dynapi events file \
  filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten libm loadso/dlopen \
  locale locale/emscripten misc misc/emscripten power power/emscripten render render/software \
  sensor sensor/dummy stdlib thread thread/generic timer timer/unix video video/yuv2rgb \
  video/emscripten; do
  for f in "$sdl/src/$d"/*.c; do sdl_sources+=("$f"); done
done
add SDL2 "${opt[@]}" -I"$prefix/include/SDL2" -Wno-warn-absolute-paths -- "${sdl_sources[@]}"

# --- SDL2_ttf, shaping with HarfBuzz as Debian's build does.
ttf=$(source_tree libsdl2-ttf)
add SDL2_ttf "${opt[@]}" -DTTF_USE_HARFBUZZ=1 -I"$prefix/include/SDL2" \
  -I"$prefix/include/freetype2" -I"$prefix/include/harfbuzz" -- "$ttf/SDL_ttf.c"
cp "$ttf/SDL_ttf.h" "$prefix/include/SDL2/"

# --- zlib: what the teacher page's backup file needs (crc32, compress2, uncompress); no gzip
# files.
zlib=$(source_tree zlib)
zlib_sources=()
for f in adler32 compress crc32 deflate inffast inflate inftrees trees uncompr zutil; do
  zlib_sources+=("$zlib/$f.c")
done
add z "${opt[@]}" -DHAVE_UNISTD_H -- "${zlib_sources[@]}"
cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"

build_all
printf '%s\n' "$key_text" >"$prefix/versions.txt"
touch "$prefix/.complete"
# Older builds of the cache are of no further use.
find "$cache" -maxdepth 1 -name 'deps-*' ! -name "deps-$key" -exec rm -rf {} +
log "done"
echo "$prefix"
