#!/usr/bin/env bash
# Runs an archive script through zbx-container in a fresh class registry and temporary folder
# and compares the output with the expected transcript. Temporary file names are random, so
# each distinct one is shown as @TMP1@, @TMP2@, ... in order of first appearance: the same path
# twice shows the same token. After the script, the temporary files left over are counted and
# the saved states listed with their digests.
# @NAME@ in the script stands for the environment variable NAME. UPDATE=1 rewrites the
# transcript.
# usage: run_archive_transcript.sh CONTAINER SCRIPT EXPECTED
set -euo pipefail
container=$1 script=$2 expected=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/tmp"
export XDG_DATA_HOME=$work/data TMPDIR=$work/tmp WORK=$work
names=$(grep -o '@[A-Z_]*@' "$script" | sort -u | tr -d @ || true)
text=$(cat "$script")
for name in $names; do text=${text//@$name@/${!name}}; done
printf '%s\n' "$text" > "$work/script"
(cd "$work" && "$container" --echo script) > "$work/raw" 2>&1 || true
left=$(find "$work/tmp" -name 'QJA*' | wc -l)
echo "temporary files left: $left" >> "$work/raw"
# Saved states by size and digest: equal digests are equal bytes.
for saved in "$work"/*.bin; do
  [ -e "$saved" ] || continue
  echo "file $(basename "$saved") $(stat -c %s "$saved") bytes $(sha256sum "$saved" | cut -c1-16)"
done >> "$work/raw"
awk -v tmp="$work/tmp/" '
  {
    line = $0
    while ((at = index(line, tmp "QJA")) > 0) {
      rest = substr(line, at + length(tmp))
      match(rest, /^QJA[0-9A-F]+\.TMP/)
      file = substr(rest, 1, RLENGTH)
      if (!(file in seen)) seen[file] = "@TMP" (++count) "@"
      line = substr(line, 1, at - 1) seen[file] substr(rest, RLENGTH + 1)
    }
    print line
  }' "$work/raw" > "$work/actual"
actual=$(cat "$work/actual")
for name in $names; do actual=${actual//${!name}/@$name@}; done
printf '%s\n' "$actual" > "$work/actual"
if [ "${UPDATE:-0}" = 1 ]; then
  cp "$work/actual" "$expected"
elif ! diff -u "$expected" "$work/actual"; then
  echo "transcript differs: $script" >&2
  exit 1
fi
# Pictures the script painted are kept for a look.
if compgen -G "$work/*.png" > /dev/null; then
  mkdir -p "${TRANSCRIPT_OUT:-/tmp}"
  cp "$work"/*.png "${TRANSCRIPT_OUT:-/tmp}"/
fi
