#!/usr/bin/env bash
# Fixes each settings fixture of a folder twice, as Tavrinel.ini in a folder of its own: with
# the native tavrinel-check --fix and with TavrinelCheck.exe --fix under Wine. Their output
# (the Windows program's CRLF line ends count as LF), exit statuses and the files they leave
# (the fixed file and the copy of the original) must be the same, byte for byte.
#
#   compare-check-fixes.sh NATIVE_CHECK WINDOWS_COMMAND... -- FIXTURE_FOLDER [NAME...]
#
# With NAMEs, only the fixtures NAME.ini of the folder.
set -euo pipefail

source "$(dirname "$0")/comparison-arguments.sh" "NATIVE_CHECK WINDOWS_COMMAND... -- FIXTURE_FOLDER [NAME...]" "$@"
folder=$last

shopt -s nullglob
fixtures=("$folder"/*.ini)
if [ ${#more[@]} -gt 0 ]; then
    fixtures=()
    for name in "${more[@]}"; do
        fixtures+=("$folder/$name.ini")
    done
fi
[ ${#fixtures[@]} -gt 0 ] || { echo "no settings files in $folder" >&2; exit 1; }

failures=0
# Runs a checker (its command in the arguments) with --fix on a copy of the fixture in the
# folder named first; its output and status go beside the folder.
fix_in() {
    local where=$1
    shift
    rm -rf "${work:?}/$where" && mkdir "$work/$where"
    cp "$fixture" "$work/$where/Tavrinel.ini"
    local status=0
    (cd "$work/$where" && "$@" --fix >"$work/$where.out" 2>&1 </dev/null) || status=$?
    sed -i 's/\r$//' "$work/$where.out"
    echo "$status" >>"$work/$where.out"
}

for fixture in "${fixtures[@]}"; do
    name=$(basename "$fixture")
    fix_in native "$native"
    fix_in windows "${windows[@]}"
    # Under heavy load Wine has been seen, rarely, to end a run with no output at all (only
    # the status line here), which no run gives: such a run is made once more, and said.
    if [ "$(wc -l <"$work/windows.out")" -le 1 ] && [ "$(wc -l <"$work/native.out")" -gt 1 ]; then
        echo "note: $name: no output under Wine; running it again" >&2
        fix_in windows "${windows[@]}"
    fi
    if ! diff "$work/native.out" "$work/windows.out" >"$work/diff" ||
        ! diff -r "$work/native" "$work/windows" >>"$work/diff"; then
        echo "FAIL: the fixes of $name differ (native, then Windows):" >&2
        cat "$work/diff" >&2
        failures=$((failures + 1))
    else
        echo "same fix, status $(tail -n 1 "$work/native.out"): $name ($(ls "$work/native" | tr '\n' ' '))"
    fi
done
exit $((failures > 0))
