#!/usr/bin/env bash
# The checker's view of the folder around the settings file, on Windows as natively: for
# each case below, the native tavrinel-check and TavrinelCheck.exe under Wine run in a folder
# laid out the same way, and their reports and exit statuses must be the same, and the
# status the one expected. The game folder is a stand-in: an empty RDR2.exe, with or without
# the built Tavrinel.asi (or a broken copy of it), and copies of it as ScriptHookRDR2.dll and
# the ASI loader, or with them in folders below it, as archives unpack. Files are also given in
# place of the settings file. The Windows program's
# console output has CRLF line ends, which count as LF.
#
#   compare-check-folders.sh NATIVE_CHECK WINDOWS_COMMAND... -- SETTINGS_FILE
set -euo pipefail

source "$(dirname "$0")/comparison-arguments.sh" "NATIVE_CHECK WINDOWS_COMMAND... -- SETTINGS_FILE" "$@"
settings=$last
source "$(dirname "$0")/compare-runs.sh"

# The files the cases below lay out, by the name after "=": the built Tavrinel.asi, which
# lies beside TavrinelCheck.exe as it does in the release, and what downloads and copies
# make of it; TavrinelCheck.exe itself as a Windows program; a zip archive; NUL bytes.
asi="$(dirname "${windows[-1]}")/Tavrinel.asi"
[ -f "$asi" ] || { echo "no built Tavrinel.asi beside ${windows[-1]}" >&2; exit 2; }
samples="$work/samples"
mkdir "$samples"
cp "$asi" "$samples/dll"
: >"$samples/empty"
printf '<!DOCTYPE html>\n<html><head><title>Tavrinel</title></head></html>\n' >"$samples/web page"
head -c $(($(stat -c %s "$asi") / 2)) "$asi" >"$samples/cut short"
# The machine, 0x14C (32-bit x86), stands first in the file header after "PE\0\0".
cp "$asi" "$samples/dll32"
peOffset=$(od -An -tu4 -j60 -N4 "$asi" | tr -d ' ')
printf '\x4c\x01' | dd of="$samples/dll32" bs=1 seek=$((peOffset + 4)) conv=notrunc status=none
cp "${windows[-1]}" "$samples/program"
printf 'PK\x03\x04\x14\0\0\0\x08\0Tavrinel.asi' >"$samples/zip"
head -c 4000 /dev/zero >"$samples/nul"

# Each case: its name, the checker's argument (none when empty), the exit status expected,
# and the files in the folder: each empty (a DLL or an .asi a copy of the built DLL), or, for
# NAME=, a copy of the settings file, or, for NAME=SAMPLE, a copy of that sample.
everything="RDR2.exe Tavrinel.asi=dll ScriptHookRDR2.dll dinput8.dll"
without_plugin="RDR2.exe ScriptHookRDR2.dll dinput8.dll"
cases=(
    "a folder with nothing||2|"
    "a folder with only Tavrinel.ini.txt||1|Tavrinel.ini.txt="
    "Tavrinel.ini.txt checked|Tavrinel.ini.txt|1|Tavrinel.ini.txt="
    "a path in a missing folder|Games/RDR2/Tavrinel.ini|2|"
    "a missing file in another folder|Mods/Tavrinel.ini|2|Mods/readme.txt"
    "a game folder with everything||0|$everything Tavrinel.ini="
    "a game folder without settings||0|$everything"
    "a game folder with the game only||1|RDR2.exe"
    "a game folder without Tavrinel.asi||1|$without_plugin Tavrinel.ini="
    "a game folder without ScriptHookRDR2.dll||1|RDR2.exe Tavrinel.asi=dll dinput8.dll Tavrinel.ini="
    "a game folder without an ASI loader||1|RDR2.exe Tavrinel.asi=dll ScriptHookRDR2.dll Tavrinel.ini="
    "a game folder with another ASI loader||0|RDR2.exe Tavrinel.asi=dll ScriptHookRDR2.dll version.dll Tavrinel.ini="
    "Tavrinel.asi in a subfolder||1|$without_plugin Tavrinel-1.0/Tavrinel.asi=dll Tavrinel.ini="
    "each in a nested subfolder||1|RDR2.exe Tavrinel-1.0.0-win64/Tavrinel-1.0.0-win64/Tavrinel.asi=dll ScriptHookRDR2_v1.0/bin/ScriptHookRDR2.dll ScriptHookRDR2_v1.0/bin/dinput8.dll ScriptHookRDR2_v1.0/readme.txt"
    "none anywhere below||1|RDR2.exe x64/data/readme.txt ScriptHookRDR2_v1.0/readme.txt Tavrinel.ini="
    "ScriptHookRDR2.dll two levels down||1|RDR2.exe Tavrinel.asi=dll dinput8.dll ScriptHookRDR2_v1.0/bin/ScriptHookRDR2.dll Tavrinel.ini="
    "three levels down but not four||1|RDR2.exe Tavrinel.asi=dll Downloads/SH/SH/ScriptHookRDR2.dll Downloads/SH/SH/bin/dinput8.dll Tavrinel.ini="
    "the nearest, then the first by name||1|$without_plugin a/x/Tavrinel.asi=dll c/Tavrinel.asi=dll b/Tavrinel.asi=dll Tavrinel.ini="
    "Tavrinel.ini.txt in the game folder||1|$everything Tavrinel.ini.txt="
    "a game folder by its path|Game/Tavrinel.ini|1|Game/RDR2.exe Game/ScriptHookRDR2.dll Game/dinput8.dll Game/Tavrinel.ini="
    "an empty Tavrinel.asi||1|$without_plugin Tavrinel.asi=empty Tavrinel.ini="
    "a web page as Tavrinel.asi||1|$without_plugin Tavrinel.asi=web%20page Tavrinel.ini="
    "Tavrinel.asi cut short||1|$without_plugin Tavrinel.asi=cut%20short Tavrinel.ini="
    "a 32-bit Tavrinel.asi||1|$without_plugin Tavrinel.asi=dll32 Tavrinel.ini="
    "a program as Tavrinel.asi||1|$without_plugin Tavrinel.asi=program Tavrinel.ini="
    "the game folder given|Game/|0|Game/RDR2.exe Game/Tavrinel.asi=dll Game/ScriptHookRDR2.dll Game/dinput8.dll Game/Tavrinel.ini="
    "the game folder given, without settings|Game/|0|Game/RDR2.exe Game/Tavrinel.asi=dll Game/ScriptHookRDR2.dll Game/dinput8.dll"
    "another folder given|Mods/|2|Mods/readme.txt"
    "RDR2.exe given|RDR2.exe|0|RDR2.exe=program Tavrinel.asi=dll ScriptHookRDR2.dll dinput8.dll Tavrinel.ini="
    "Tavrinel.asi given|Tavrinel.asi|0|$everything Tavrinel.ini="
    "ScriptHookRDR2.dll given, without settings|ScriptHookRDR2.dll|0|$everything"
    "the release given where it was downloaded|Downloads/Tavrinel-1.0.0-win64.zip|2|Downloads/Tavrinel-1.0.0-win64.zip=zip"
    "a Tavrinel.ini of NUL bytes||1|$everything Tavrinel.ini=nul"
    "a Tavrinel.ini that is an archive||1|Tavrinel.ini=zip"
)

for entry in "${cases[@]}"; do
    IFS='|' read -r name argument expected files <<<"$entry"
    rm -rf "$work/check"
    mkdir "$work/check"
    for file in $files; do
        path="$work/check/${file%%=*}"
        sample=${file#*=}
        mkdir -p "$(dirname "$path")"
        if [ "$sample" = "$file" ]; then
            case "$path" in
                *.dll | *.asi) cp "$samples/dll" "$path" ;;
                *) : >"$path" ;;
            esac
        elif [ -z "$sample" ]; then
            cp "$settings" "$path"
        else
            cp "$samples/${sample//%20/ }" "$path"
        fi
    done
    arguments=()
    [ -z "$argument" ] || arguments=("$argument")
    cd "$work/check"
    compare_runs "$name" "${arguments[@]}"
    if [ "$status" != "$expected" ]; then
        echo "FAIL: $name: exit status $status, not $expected" >&2
        failures=$((failures + 1))
    fi
    cd "$work"
done
exit $((failures > 0))
