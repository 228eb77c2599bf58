#!/usr/bin/env bash
# Checks and fixes each settings fixture of a folder, as Tavrinel.ini in a folder of its own,
# with the native tavrinel-check (a check of a missing file too), then runs the Windows test
# program that does the same in one process under Wine and compares (CheckAsNativelyTest.cpp):
# Wine starts once for all the fixtures.
#
#   compare-check-as-natively.sh NATIVE_CHECK WINDOWS_TEST_COMMAND... -- FIXTURE_FOLDER
set -euo pipefail

source "$(dirname "$0")/comparison-arguments.sh" "NATIVE_CHECK WINDOWS_TEST_COMMAND... -- FIXTURE_FOLDER" "$@"
folder=$last

shopt -s nullglob
fixtures=("$folder"/*.ini)
[ ${#fixtures[@]} -gt 0 ] || { echo "no settings files in $folder" >&2; exit 1; }

# Runs the native checker with the arguments given after the command's name ("report" or
# "fix") and the case's name, in the folder made for them with the fixture (none for
# "missing"); its output and status go beside the folder.
native_run() {
    local command=$1 name=$2 fixture=$3
    shift 3
    local where="$work/native/$command/$name"
    mkdir -p "$where"
    [ -z "$fixture" ] || cp "$fixture" "$where/Tavrinel.ini"
    local status=0
    (cd "$where" && "$native" "$@" >"$where.out" 2>"$where.err" </dev/null) || status=$?
    echo "$status" >"$where.status"
}

native_run report missing ""
for fixture in "${fixtures[@]}"; do
    name=$(basename "$fixture" .ini)
    native_run report "$name" "$fixture"
    native_run fix "$name" "$fixture" --fix
done
echo "the native checker's runs on ${#fixtures[@]} fixtures and a missing file are made"
TAVRINEL_NATIVE_RUNS=$work/native "${windows[@]}"
