#!/usr/bin/env bash
# Checks each settings fixture of a folder, and a missing file, twice: with the native
# tavrinel-check and with TavrinelCheck.exe under Wine, each run on Tavrinel.ini in the
# current folder. Their reports and exit statuses must be the same; the Windows program's
# console output has CRLF line ends, which count as LF.
#
#   compare-check-reports.sh NATIVE_CHECK WINDOWS_COMMAND... -- FIXTURE_FOLDER
set -euo pipefail

source "$(dirname "$0")/comparison-arguments.sh" "NATIVE_CHECK WINDOWS_COMMAND... -- FIXTURE_FOLDER" "$@"
folder=$last
mkdir "$work/check"
cd "$work/check"

shopt -s nullglob
fixtures=("$folder"/*.ini)
[ ${#fixtures[@]} -gt 0 ] || { echo "no settings files in $folder" >&2; exit 1; }

failures=0
# An empty argument stands for a missing file.
for fixture in "" "${fixtures[@]}"; do
    name=${fixture:-a missing file}
    rm -f Tavrinel.ini
    [ -z "$fixture" ] || cp "$fixture" Tavrinel.ini
    nativeStatus=0
    "$native" >"$work/native.txt" 2>&1 </dev/null || nativeStatus=$?
    windowsStatus=0
    "${windows[@]}" >"$work/windows.txt" 2>&1 </dev/null || windowsStatus=$?
    sed -i 's/\r$//' "$work/windows.txt"
    if [ "$nativeStatus" != "$windowsStatus" ]; then
        echo "FAIL: $name: exit status $nativeStatus natively, $windowsStatus on Windows" >&2
        failures=$((failures + 1))
    elif cmp -s "$work/native.txt" "$work/windows.txt"; then
        echo "same report, status $nativeStatus: $name"
    else
        echo "FAIL: the reports on $name differ (native, then Windows):" >&2
        diff "$work/native.txt" "$work/windows.txt" >&2 || true
        failures=$((failures + 1))
    fi
done
exit $((failures > 0))
