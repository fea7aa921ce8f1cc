#!/usr/bin/env bash
# Installs the built tree into a temporary folder the way scripts/install.sh does, checks what
# is there, makes a player's record file, uninstalls, and checks that only the record file and
# the settings store are left. Then the same round through `cmake --install` and the uninstall
# target's script. Usage: install_uninstall_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp/home XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config
mkdir -p "$HOME"
fail() { echo "FAIL: $*" >&2; exit 1; }

# --- scripts/install-app.sh and scripts/uninstall.sh
app="$tmp/zubrix folder"  # a space in the path must not matter
# A folder that was there before the install is not the install's to remove, even empty.
mkdir -p "$XDG_DATA_HOME/applications"
bash "$src/scripts/install-app.sh" "$build" "$app" > "$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; fail "install-app.sh failed"; }

expect=(qjoverl3.so qjar1.so ZBRX32.HLP Uge.wav zbx-setup Q1_INST.EXE Q6_INST.EXE zbx-regsvr
        zbx-container zbx-run zubrix.png zubrix.desktop.in grades/LICENSE-EDRDG.md)
[ -f "$build/game/zbrx32" ] && expect+=(zbrx32)
for f in "${expect[@]}"; do [ -e "$app/$f" ] || fail "installed folder lacks $f"; done
entry=$XDG_DATA_HOME/applications/zubrix.desktop
icon=$XDG_DATA_HOME/icons/hicolor/64x64/apps/zubrix.png
[ -f "$entry" ] || fail "no desktop entry"
[ -f "$icon" ] || fail "no icon"
grep -qxF "Exec=\"$app/zbrx32\"" "$entry" || fail "desktop entry does not start $app/zbrx32"
grep -qx "Icon=zubrix" "$entry" || fail "desktop entry names no icon"
head -c 8 "$icon" | od -An -tx1 | grep -q "89 50 4e 47" || fail "icon is not a PNG"

grades=()
for n in 1 2 3 4 5 6; do [ -d "$build/grades/K${n}QXV" ] && grades+=("$n"); done
for n in "${grades[@]}"; do
  [ -f "$app/K${n}QXV/K${n}Q.DAT" ] || fail "grade $n not set up"
done
[ ${#grades[@]} -gt 0 ] || fail "no grade was built"
g=${grades[0]}
settings=$(find "$XDG_CONFIG_HOME" -type f | head -n 1)
[ -n "$settings" ] || fail "grade set-up wrote no settings store"

record="$app/K${g}QXV/TARO.DK${g}"
printf 'record' > "$record"
ZUBRIX_DIR=$app bash "$src/scripts/uninstall.sh" > "$tmp/uninstall.log" 2>&1 ||
  { cat "$tmp/uninstall.log"; fail "uninstall.sh failed"; }

left=$(cd "$app" && find . -type f | sort)
[ "$left" = "./K${g}QXV/TARO.DK${g}" ] || fail "after uninstall the folder holds: $left"
[ "$(cat "$record")" = record ] || fail "record file changed"
[ -f "$settings" ] || fail "settings store removed"
[ ! -e "$entry" ] || fail "desktop entry left behind"
[ ! -e "$icon" ] || fail "icon left behind"
# Nothing but the record's folder: no empty folder of the install (icon folders, the class
# registry, grades/), while the folder that was there before stays.
left_dirs=$(cd "$app" && find . -type d | sort | tr '\n' ' ')
[ "$left_dirs" = ". ./K${g}QXV " ] || fail "after uninstall the folder has the folders: $left_dirs"
[ -d "$XDG_DATA_HOME/applications" ] || fail "uninstall removed a folder it did not make"
empty=$(find "$XDG_DATA_HOME" -mindepth 1 -type d -empty ! -path "$XDG_DATA_HOME/applications")
[ -z "$empty" ] || fail "uninstall left empty folders: $empty"
[ ! -e "$XDG_DATA_HOME/zubrix-registry" ] || fail "class registry left behind"
[ ! -e "$XDG_DATA_HOME/icons" ] || fail "icon folders left behind"

# Installing again over the kept record keeps it.
bash "$src/scripts/install-app.sh" "$build" "$app" > "$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; fail "second install failed"; }
[ "$(cat "$record")" = record ] || fail "reinstall touched the record file"
ZUBRIX_DIR=$app bash "$src/scripts/uninstall.sh" > /dev/null 2>&1 || fail "second uninstall failed"
[ -f "$record" ] || fail "second uninstall removed the record file"
[ ! -e "$XDG_DATA_HOME/icons" ] || fail "second uninstall left icon folders"
# Without records the program folder goes too.
rm -f "$record"
bash "$src/scripts/install-app.sh" "$build" "$app" > "$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; fail "third install failed"; }
ZUBRIX_DIR=$app bash "$src/scripts/uninstall.sh" > /dev/null 2>&1 || fail "third uninstall failed"
[ ! -e "$app" ] || fail "the emptied program folder is left: $(cd "$app" && find . | tr '\n' ' ')"

# --- cmake --install and the uninstall target's script
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" > /dev/null
[ -f "$prefix/qjoverl3.so" ] || fail "cmake --install wrote no qjoverl3.so"
mkdir -p "$prefix/K1QXV"
printf 'record' > "$prefix/K1QXV/HANAKO.DK1"
cmake -DMANIFEST="$build/install_manifest.txt" -P "$src/tools/desktop/uninstall.cmake" > /dev/null
left=$(cd "$prefix" && find . -type f | sort)
[ "$left" = "./K1QXV/HANAKO.DK1" ] || fail "after the uninstall target the prefix holds: $left"
echo "install and uninstall: ok"
