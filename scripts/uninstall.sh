#!/usr/bin/env bash
# Removes what scripts/install.sh installed: the program folder's files, the desktop entry and
# the icon, the controls' class registrations, and every folder the install made once it is
# empty. The players' record files (K<n>QXV/*.DK<n>) and the settings store are kept, so
# installing again finds every player as they were; a grade folder holding records stays.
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
    */) dirs+=("${f%/}"); continue ;;  # a folder the install made
    *.DK[1-6]) continue ;;  # never a record file, whatever the list says
  esac
  if [ -f "$f" ] || [ -L "$f" ]; then rm -f -- "$f"; fi
done < "$manifest"

# The grade folders and the program folder are the program's whatever the list says (a
# reinstall over kept records finds them there already).
for d in "$appdir"/grades/K[1-6]QXV "$appdir"/grades "$appdir"/K[1-6]QXV "$appdir"; do
  [ -d "$d" ] && dirs+=("$d")
done

# The folders it made, deepest first, each only once empty.
printf '%s\n' "${dirs[@]}" | awk '{ print length($0) "\t" $0 }' | sort -rn | cut -f2- |
  while IFS= read -r d; do
    [ -n "$d" ] && rmdir -- "$d" 2>/dev/null || true
  done
echo "uninstall: removed Zubrix from $appdir (records and settings kept)" >&2
