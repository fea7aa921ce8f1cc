#!/usr/bin/env bash
# zbx-regsvr registers a module, reports failures, and -u unregisters it.
# usage: regsvr_test.sh ZBX_REGSVR MODULE
set -euo pipefail
regsvr=$1 module=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
"$regsvr" "$module" | grep -q "DllRegisterServer in $module succeeded."
[ "$(ls "$XDG_DATA_HOME"/zubrix-registry/classes | wc -l)" -eq 2 ]
grep -q "^progid=ZBX.SampleCtrl.1$" "$XDG_DATA_HOME"/zubrix-registry/classes/*.reg
if "$regsvr" "$work/missing.so" 2> "$work/err"; then exit 1; fi
grep -q "failed: 0x8007007E" "$work/err"
"$regsvr" -u "$module" | grep -q "DllUnregisterServer in $module succeeded."
[ ! -e "$XDG_DATA_HOME"/zubrix-registry ]  # no empty folder left behind
echo ok
