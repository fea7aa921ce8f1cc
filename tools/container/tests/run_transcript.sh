#!/usr/bin/env bash
# Runs a container script in a fresh class registry and compares its output with the
# expected transcript. @NAME@ in either file stands for the value of the environment
# variable NAME (module paths, the work folder).
# usage: run_transcript.sh CONTAINER SCRIPT EXPECTED
set -euo pipefail
container=$1 script=$2 expected=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data WORK=$work
substitute() {
  local text
  text=$(cat "$1")
  for name in $(grep -o '@[A-Z_]*@' "$1" | sort -u | tr -d @); do
    text=${text//@$name@/${!name}}
  done
  printf '%s\n' "$text"
}
substitute "$script" > "$work/script"
substitute "$expected" > "$work/expected"
(cd "$work" && "$container" script) > "$work/actual" 2>&1
if ! diff -u "$work/expected" "$work/actual"; then
  echo "transcript differs: $script" >&2
  exit 1
fi
# Every PNG the script painted is kept beside the build for a look.
if compgen -G "$work/*.png" > /dev/null; then
  mkdir -p "$TRANSCRIPT_OUT"
  cp "$work"/*.png "$TRANSCRIPT_OUT"/
fi
