#!/usr/bin/env bash
# Checks each settings fixture of a folder, and a missing file, twice: with the native
# tavrinel-check and with TavrinelCheck.exe under Wine, each run on Tavrinel.ini in the
# current folder. Their reports and exit statuses must be the same; the Windows program's
# console output has CRLF line ends, which count as LF.
#
#   compare-check-reports.sh NATIVE_CHECK WINDOWS_COMMAND... -- FIXTURE_FOLDER [NAME...]
#
# With NAMEs, only the fixtures NAME.ini of the folder.
set -euo pipefail

source "$(dirname "$0")/comparison-arguments.sh" "NATIVE_CHECK WINDOWS_COMMAND... -- FIXTURE_FOLDER [NAME...]" "$@"
folder=$last
source "$(dirname "$0")/compare-runs.sh"
mkdir "$work/check"
cd "$work/check"

shopt -s nullglob
fixtures=("$folder"/*.ini)
if [ ${#more[@]} -gt 0 ]; then
    fixtures=()
    for name in "${more[@]}"; do
        fixtures+=("$folder/$name.ini")
    done
fi
[ ${#fixtures[@]} -gt 0 ] || { echo "no settings files in $folder" >&2; exit 1; }

# An empty argument stands for a missing file.
for fixture in "" "${fixtures[@]}"; do
    name=${fixture:-a missing file}
    rm -f Tavrinel.ini
    [ -z "$fixture" ] || cp "$fixture" Tavrinel.ini
    compare_runs "$name"
done
exit $((failures > 0))
