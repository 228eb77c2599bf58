#!/usr/bin/env bash
# The checker's view of the folder around the settings file, on Windows as natively: for
# each case below, the native tavrinel-check and TavrinelCheck.exe under Wine run in a folder
# laid out the same way, and their reports and exit statuses must be the same. The game
# folder is a stand-in: an empty RDR2.exe, with or without an empty Tavrinel.asi and
# ScriptHookRDR2.dll. The Windows program's console output has CRLF line ends, which count
# as LF.
#
#   compare-check-folders.sh NATIVE_CHECK WINDOWS_COMMAND... -- SETTINGS_FILE
set -euo pipefail

source "$(dirname "$0")/comparison-arguments.sh" "NATIVE_CHECK WINDOWS_COMMAND... -- SETTINGS_FILE" "$@"
settings=$last
source "$(dirname "$0")/compare-runs.sh"

# Each case: its name, the checker's argument (none when empty), and the files in the folder,
# each empty, or, for NAME=, a copy of the settings file.
cases=(
    "a folder with nothing||"
    "a folder with only Tavrinel.ini.txt||Tavrinel.ini.txt="
    "Tavrinel.ini.txt checked|Tavrinel.ini.txt|Tavrinel.ini.txt="
    "a path in a missing folder|Games/RDR2/Tavrinel.ini|"
    "a missing file in another folder|Mods/Tavrinel.ini|Mods/readme.txt"
    "a game folder with everything||RDR2.exe Tavrinel.asi ScriptHookRDR2.dll Tavrinel.ini="
    "a game folder without settings||RDR2.exe Tavrinel.asi ScriptHookRDR2.dll"
    "a game folder with the game only||RDR2.exe"
    "a game folder without Tavrinel.asi||RDR2.exe ScriptHookRDR2.dll Tavrinel.ini="
    "a game folder without ScriptHookRDR2.dll||RDR2.exe Tavrinel.asi Tavrinel.ini="
    "Tavrinel.asi in a subfolder||RDR2.exe ScriptHookRDR2.dll Tavrinel-1.0/Tavrinel.asi Tavrinel.ini="
    "Tavrinel.ini.txt in the game folder||RDR2.exe Tavrinel.asi ScriptHookRDR2.dll Tavrinel.ini.txt="
    "a game folder by its path|Game/Tavrinel.ini|Game/RDR2.exe Game/ScriptHookRDR2.dll Game/Tavrinel.ini="
)

for entry in "${cases[@]}"; do
    IFS='|' read -r name argument files <<<"$entry"
    rm -rf "$work/check"
    mkdir "$work/check"
    for file in $files; do
        mkdir -p "$(dirname "$work/check/${file%=}")"
        if [ "${file%=}" != "$file" ]; then
            cp "$settings" "$work/check/${file%=}"
        else
            : >"$work/check/$file"
        fi
    done
    arguments=()
    [ -z "$argument" ] || arguments=("$argument")
    cd "$work/check"
    compare_runs "$name" "${arguments[@]}"
    cd "$work"
done
exit $((failures > 0))
