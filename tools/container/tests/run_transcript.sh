#!/usr/bin/env bash
# Runs a container script in a fresh class registry and temporary folder and compares its
# output with the expected transcript. @NAME@ in either file stands for the value of the
# environment variable NAME (module paths, data folders; WORK is the script's own work folder).
# Temporary file names are random, so each distinct one is shown as @TMP1@, @TMP2@, ... in
# order of first appearance: the same path twice shows the same token.
# With --files the transcript ends with the count of temporary files left over and the saved
# states (*.bin in WORK) with their digests, and a failing container still gets its transcript
# compared. With INPUT, the script runs in the container's window on the headless platform,
# driven by the runner commands in INPUT. With UPDATE=1 the transcript is written instead of
# compared.
# usage: run_transcript.sh [--files] CONTAINER SCRIPT EXPECTED [INPUT]
set -euo pipefail
files=0
if [ "${1:-}" = --files ]; then
  files=1
  shift
fi
container=$1 script=$2 expected=$3 input=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/tmp"
export XDG_DATA_HOME=$work/data TMPDIR=$work/tmp WORK=$work
names=$(cat "$script" $input | grep -o '@[A-Z_]*@' | sort -u | tr -d @ || true)
substitute() {
  local text
  text=$(cat "$1")
  for name in $names; do text=${text//@$name@/${!name}}; done
  printf '%s\n' "$text" > "$2"
}
substitute "$script" "$work/script"
mode=()
if [ -n "$input" ]; then
  substitute "$input" "$work/input"
  mode=(--window --headless input)
fi
if [ "$files" = 1 ]; then
  (cd "$work" && "$container" --echo "${mode[@]}" script) > "$work/raw" 2>&1 || true
  left=$(find "$work/tmp" -name 'QJA*' | wc -l)
  echo "temporary files left: $left" >> "$work/raw"
  # Saved states by size and digest: equal digests are equal bytes.
  for saved in "$work"/*.bin; do
    [ -e "$saved" ] || continue
    echo "file $(basename "$saved") $(stat -c %s "$saved") bytes $(sha256sum "$saved" | cut -c1-16)"
  done >> "$work/raw"
else
  (cd "$work" && "$container" --echo "${mode[@]}" script) > "$work/raw" 2>&1
fi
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
# Paths in the output go back to their placeholders, so the transcript is the same anywhere.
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
