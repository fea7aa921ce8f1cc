#!/usr/bin/env bash
# Installs an already built tree as the portable program folder and puts the game in the
# desktop's menu. Usage: install-app.sh BUILD_DIR APPDIR
# Writes APPDIR/zubrix-installed.txt: every file this installed, and every folder it made (a
# line ending in "/"), for scripts/uninstall.sh.
set -euo pipefail
build=$1
appdir=$2
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
manifest="$appdir/zubrix-installed.txt"
entry="$data_home/applications/zubrix.desktop"
icon="$data_home/icons/hicolor/64x64/apps/zubrix.png"
registry="$data_home/zubrix-registry"

# Folders that are not there yet are this install's to take away again.
made=()
note_missing() {  # DIR: DIR and each missing folder above it
  local d=$1
  while [ ! -e "$d" ]; do
    made+=("$d/")
    d=$(dirname "$d")
  done
}
note_missing "$appdir"
note_missing "$(dirname "$entry")"
note_missing "$(dirname "$icon")"
note_missing "$registry/classes"
note_missing "$registry/typelibs"
before=$([ -d "$appdir" ] && find "$appdir" -type d | sort || true)

cmake --install "$build" --prefix "$appdir" >&2
installed=$(cat "$build/install_manifest.txt")

# The game creates its controls through the per-user class registry.
if [ -x "$appdir/zbx-regsvr" ]; then
  for module in "$appdir"/qjoverl3.so "$appdir"/qjar1.so; do
    [ -f "$module" ] && "$appdir/zbx-regsvr" "$module" >&2
  done
fi
# Grade set-up keeps the players and records of a grade that is already installed. Its
# question files belong to the install; the players' record files never do.
if [ -x "$appdir/zbx-setup" ]; then
  "$appdir/zbx-setup" all --appdir "$appdir" >&2
  for n in 1 2 3 4 5 6; do
    for f in "$appdir/K${n}QXV/K${n}Q.DAT" "$appdir/K${n}QXV/K${n}PIC.DAT"; do
      [ -f "$f" ] && installed+=$'\n'"$f"
    done
  done
fi

# The desktop's menu: an entry that starts this folder's zbrx32, and the icon.
if [ -f "$appdir/zubrix.desktop.in" ]; then
  mkdir -p "$(dirname "$entry")" "$(dirname "$icon")"
  # The folder may hold characters sed would read as syntax; escape them.
  escaped=$(printf '%s' "$appdir" | sed 's/[\\&|]/\\&/g')
  sed "s|@APPDIR@|$escaped|g" "$appdir/zubrix.desktop.in" > "$entry"
  cp "$appdir/zubrix.png" "$icon"
  installed+=$'\n'"$entry"$'\n'"$icon"
  command -v update-desktop-database >/dev/null &&
    update-desktop-database "$data_home/applications" >/dev/null 2>&1 || true
fi

# Folders made inside the program folder (grades/, K<n>QXV/, ...).
while IFS= read -r d; do
  [ -n "$d" ] && made+=("$d/")
done < <(comm -13 <(printf '%s\n' "$before") <(find "$appdir" -type d | sort))

# A reinstall keeps what an earlier install noted as made.
old_made=$([ -f "$manifest" ] && grep '/$' "$manifest" || true)
printf '%s\n' "$installed" "$manifest" "${made[@]}" "$old_made" | sed '/^$/d' | sort -u > "$manifest"
