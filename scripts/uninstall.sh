#!/usr/bin/env bash
# Removes what scripts/install.sh installed: the program folder's files, the desktop entry and
# the icon, and the controls' class registrations. The players' record files (K<n>QXV/*.DK<n>)
# and the settings store are kept, so installing again finds every player as they were.
# The folder is $ZUBRIX_DIR, by default ~/.local/share/zubrix.
set -euo pipefail
appdir=${ZUBRIX_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/zubrix}
manifest="$appdir/zubrix-installed.txt"
[ -f "$manifest" ] || { echo "uninstall: nothing installed in $appdir" >&2; exit 1; }

if [ -x "$appdir/zbx-regsvr" ]; then
  for module in "$appdir"/qjoverl3.so "$appdir"/qjar1.so; do
    [ -f "$module" ] && "$appdir/zbx-regsvr" -u "$module" >&2 || true
  done
fi

dirs=()
while IFS= read -r f; do
  [ -n "$f" ] || continue
  case "$f" in
    *.DK[1-6]) continue ;;  # never a record file, whatever the list says
  esac
  if [ -f "$f" ] || [ -L "$f" ]; then rm -f -- "$f"; fi
  dirs+=("$(dirname "$f")")
done < "$manifest"

# Folders left empty, deepest first; a grade folder with records stays.
printf '%s\n' "${dirs[@]}" | sort -ru | while IFS= read -r d; do
  rmdir -- "$d" 2>/dev/null || true
done
echo "uninstall: removed Zubrix from $appdir (records and settings kept)" >&2
