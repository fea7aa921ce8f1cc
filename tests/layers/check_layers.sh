#!/usr/bin/env bash
# Keeps the layers as docs/architecture.md draws them: what each folder may include, SDL only
# in the platform's backends and the benchmarks' baselines, and (given a build folder) no
# function defined in two of the libraries that build makes.
# Usage: check_layers.sh SOURCE_DIR [BUILD_DIR]
set -euo pipefail
src=$1
build=${2:-}
cd "$src"
status=0

# folder (sources other than tests) | what its includes of ours may start with
rules=(
  "base|base/"
  "component|base/ component/"
  "overlay/compositor|overlay/compositor/"
  "overlay/control|base/ component/ overlay/"
  "archive|base/ component/ archive/"
  "shell|base/ component/ shell/"
  "web|base/ component/ shell/ game/ tools/setup/ tools/report/ tools/backup/"
)

ours='#include "(base|component|overlay|archive|shell|game|tools|web)/'
for rule in "${rules[@]}"; do
  folder=${rule%%|*}
  allowed=${rule#*|}
  pattern=$(printf '%s' "$allowed" | sed 's/ /|/g')
  while IFS= read -r hit; do
    echo "layers: $hit (may include only $allowed)"
    status=1
  done < <(grep -rnE "$ours" "$folder" --include='*.cc' --include='*.h' \
             | grep -vE '_test\.cc:|/testing/|/tests/' \
             | grep -vE "#include \"($pattern)" || true)
done

# The game is included only by itself, the headless runner, the browser's program and the
# fuzzers of its own formats.
while IFS= read -r hit; do
  echo "layers: $hit (only game/, tools/run, web/ and the game-format fuzzers include the game)"
  status=1
done < <(grep -rn '#include "game/' --include='*.cc' --include='*.h' . \
           | grep -vE '^\./(game|tools/run|web|fuzz/player_records|fuzz/questionset|fuzz/settings_values)/' \
           | grep -v '^\./build' || true)

# SDL is the backends' business (and the benchmarks', whose baselines are SDL itself).
while IFS= read -r hit; do
  echo "layers: $hit (SDL is included only in shell/backends/)"
  status=1
done < <(grep -rnE '#include [<"]SDL' --include='*.cc' --include='*.h' . \
           | grep -vE '^\./(shell/backends|bench)/' | grep -v '^\./build' || true)

if [ -n "$build" ]; then
  # Every function is defined in one library only: a second definition is a second copy of
  # the same job, and which one a program gets would depend on the link order.
  libs=$(grep -oE '[^ ]+/lib[A-Za-z0-9_]+\.a\b' "$build/build.ninja" | grep -v '_resources\.a$' |
         sort -u)
  dups=$(cd "$build" && for lib in $libs; do
           if [ -f "$lib" ]; then
             nm -C --defined-only -g "$lib" 2>/dev/null |
               awk -v lib="$lib" '$2 == "T" { $1 = ""; $2 = ""; sub(/^  /, ""); print $0 "\t" lib }'
           fi
         done | sort -u | awk -F'\t' '{ n[$1]++; where[$1] = where[$1] " " $2 }
                                      END { for (f in n) if (n[f] > 1) print f ":" where[f] }')
  if [ -n "$dups" ]; then
    echo "layers: functions defined in more than one library:"
    echo "$dups"
    status=1
  fi
fi

[ $status -eq 0 ] && echo "layers: ok"
exit $status
