#!/usr/bin/env bash
# Runs a container script in a fresh class registry and compares its output with the
# expected transcript. @NAME@ in either file stands for the value of the environment
# variable NAME (module paths, data folders; WORK is the script's own work folder).
# With UPDATE=1 the transcript is written instead of compared. With INPUT, the script runs in
# the container's window on the headless platform, driven by the runner commands in INPUT.
# usage: run_transcript.sh CONTAINER SCRIPT EXPECTED [INPUT]
set -euo pipefail
container=$1 script=$2 expected=$3 input=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data WORK=$work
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
(cd "$work" && "$container" --echo "${mode[@]}" script) > "$work/actual" 2>&1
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
