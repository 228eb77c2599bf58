#!/usr/bin/env bash
# TavrinelCheck.exe with a game folder named in Cyrillic and one in Japanese, under Wine,
# whose ANSI code page (1252, as on an English Windows) has none of their letters. The file
# dropped on the program (its whole Windows path as the argument), and the program started
# in the game folder, both with and without Tavrinel.ini there, and the game folder itself
# dropped on the program, give the native checker's report on the same folder, with the path
# as the player wrote it; the folder lines find the stand-in game's files (the built
# Tavrinel.asi, which lies beside TavrinelCheck.exe, and empty stand-ins of the others). The temporary copy for the plug-in's reader is made where the
# reader's ANSI fopen can open it: with the temporary folder under a user name in Cyrillic,
# and with one too deep even in its short form, and none stays behind. On a console the
# report shows the path's letters.
#
#   compare-check-unicode-paths.sh NATIVE_CHECK WINE_RUN_COMMAND... -- TAVRINELCHECK_EXE SETTINGS_FILE
set -euo pipefail

native=$1
shift
wine=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    wine+=("$1")
    shift
done
[ $# -eq 3 ] || {
    echo "usage: $0 NATIVE_CHECK WINE_RUN_COMMAND... -- TAVRINELCHECK_EXE SETTINGS_FILE" >&2
    exit 2
}
settings=$3
# File names reach Wine as UTF-8, and Wine's ANSI code page is then 1252.
export LC_ALL=C.UTF-8

# The Windows form of a Linux path, as Explorer hands it to a program.
windows_path() {
    printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"
}
exe=$(windows_path "$2")
# The built Tavrinel.asi lies beside TavrinelCheck.exe, as in the release.
asi="$(dirname "$2")/Tavrinel.asi"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The temporary folders: of a user named in Cyrillic, and one whose path is too long for the
# plug-in's reader even in its short form (each part gets an 8.3 name of 8 characters).
userTemp="$work/Пользователь/Temp"
mkdir -p "$userTemp"
deepTemp=$work
while [ ${#deepTemp} -lt $((${#work} + 200)) ]; do
    deepTemp="$deepTemp/long_name"
done
mkdir -p "$deepTemp"

# The words of a command for cmd that runs TavrinelCheck.exe with the temporary folder temp
# and the arguments. Wine joins them into cmd's command line, quoting those with blanks.
with_temp() {
    local temp
    temp=$(windows_path "$1")
    shift
    printf '%s\0' cmd /c set "TMP=$temp&&" set "TEMP=$temp&&" "$exe" "$@"
}

# Runs TavrinelCheck.exe in folder with the temporary folder temp and the arguments; its
# output (CRLF as LF) goes to $work/windows.txt, and it returns its exit status.
run_windows() {
    local folder=$1
    shift
    local command=()
    mapfile -d '' command < <(with_temp "$@")
    local status=0
    (cd "$folder" && "${wine[@]}" "${command[@]}") >"$work/windows.txt" 2>&1 </dev/null ||
        status=$?
    sed -i 's/\r$//' "$work/windows.txt"
    return $status
}

# Expects TavrinelCheck.exe's report and status to be the native checker's in folder, with
# the native path replaced by the Windows path given to each, and a file in a folder given
# named with Windows' separator. Give both paths the same length, so that the reports wrap
# alike (Linux takes "///tmp" for "/tmp").
compare() {
    local name=$1 folder=$2 temp=$3 nativePath=$4 windowsPath=$5
    local nativeStatus=0 windowsStatus=0
    local arguments=()
    [ -z "$nativePath" ] || arguments=("$nativePath")
    (cd "$folder" && "$native" "${arguments[@]}") >"$work/native.txt" 2>&1 </dev/null ||
        nativeStatus=$?
    arguments=()
    [ -z "$windowsPath" ] || arguments=("$windowsPath")
    run_windows "$folder" "$temp" "${arguments[@]}" || windowsStatus=$?
    local expected
    expected=$(cat "$work/native.txt")
    [ -z "$nativePath" ] || expected=${expected//"$nativePath"/"$windowsPath"}
    [ -z "$nativePath" ] || expected=${expected//"$windowsPath/"/"$windowsPath\\"}
    if [ "$nativeStatus" != "$windowsStatus" ]; then
        fail "$name: exit status $nativeStatus natively, $windowsStatus on Windows"
    elif [ "$expected" != "$(cat "$work/windows.txt")" ]; then
        fail "$name: the reports differ (expected, then Windows):"
        diff <(printf '%s\n' "$expected") "$work/windows.txt" >&2 || true
    else
        echo "same report, status $nativeStatus: $name"
    fi
    if [ -n "$(ls -A "$temp")" ]; then
        fail "$name: the temporary folder holds $(ls -A "$temp")"
    fi
}

for game in "Игры/Red Dead Redemption 2" "ゲーム"; do
    folder="$work/$game"
    mkdir -p "$folder"
    : >"$folder/RDR2.exe"
    cp "$asi" "$folder/Tavrinel.asi"
    cp "$asi" "$folder/ScriptHookRDR2.dll"
    cp "$asi" "$folder/dinput8.dll"
    for settingsFile in with without; do
        rm -f "$folder/Tavrinel.ini"
        [ "$settingsFile" = without ] || cp "$settings" "$folder/Tavrinel.ini"
        compare "$game, $settingsFile Tavrinel.ini, dropped on the program" "$work" "$userTemp" \
            "//$folder/Tavrinel.ini" "$(windows_path "$folder/Tavrinel.ini")"
        compare "$game, $settingsFile Tavrinel.ini, started in the game folder" "$folder" \
            "$userTemp" "" ""
        compare "$game, $settingsFile Tavrinel.ini, the game folder dropped on the program" \
            "$work" "$userTemp" "//$folder" "$(windows_path "$folder")"
    done
done

# A temporary folder too deep for the reader: the copy goes to a folder every user may write
# to, and is removed there too.
folder="$work/Игры/Red Dead Redemption 2"
cp "$settings" "$folder/Tavrinel.ini"
compare "a temporary folder too deep for the reader" "$work" "$deepTemp" \
    "//$folder/Tavrinel.ini" "$(windows_path "$folder/Tavrinel.ini")"
if ! "${wine[@]}" cmd /c 'if exist "%ProgramData%\tvc*" exit 1' </dev/null >/dev/null 2>&1; then
    fail "a temporary copy stayed behind in ProgramData"
fi

# On a console (a terminal of its own, where Wine's console draws blanks as cursor moves),
# the path as written, in the game folder without Tavrinel.ini.
folder="$work/ゲーム"
mapfile -d '' command < <(with_temp "$userTemp" "$(windows_path "$folder/Tavrinel.ini")")
on_console() {
    (cd "$work" && timeout 30 script -qec "$(printf '%q ' "${wine[@]}" "${command[@]}")" \
        /dev/null </dev/null | sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d ' \r') || true
}
shown=$(on_console)
# Once in a loaded run, Wine's cmd took the program and its argument for one command name
# ("Can't recognize '...TavrinelCheck.exe Z:\...' as an internal or external command"): the
# harness's start, not the program's output. Such a start is made once more.
if [[ "$shown" == *"Can'trecognize"* ]]; then
    shown=$(on_console)
fi
[[ "$shown" == *"ゲーム\\Tavrinel.inidoesnotexistyet:"* ]] ||
    fail "on a console the path does not show as written: $shown"

[ "$failures" = 0 ] && echo "paths in Cyrillic and Japanese are read, probed and shown as written"
exit $((failures > 0))
