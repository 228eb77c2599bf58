#!/usr/bin/env bash
# TavrinelCheck.exe --install and --uninstall under Wine, finding the game through the real
# registry API and ProgramData: in a Wine prefix of its own, Steam's and the Rockstar Games
# Launcher's values are set with `wine reg add`, and an Epic Games Launcher manifest is put in
# the prefix's ProgramData. The release is unpacked in a folder of its own, and the program
# started from another folder.
#
#   check-install.sh WINE_RUN_SCRIPT TAVRINELCHECK_EXE TAVRINEL_ASI
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: $0 WINE_RUN_SCRIPT TAVRINELCHECK_EXE TAVRINEL_ASI" >&2; exit 2; }
wineRun=$1
checker=$2
plugin=$3

work=$(mktemp -d)
prefix=$work/wine
trap '"$wineRun" "$prefix" --stop; rm -rf "$work"' EXIT
"$wineRun" "$prefix" --start

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# The Windows path of a folder of the Linux file system (Wine's drive Z:).
windows() {
    printf 'Z:%s' "${1//\//\\}"
}
# Runs the unpacked program with arguments from the folder elsewhere/; its output in $out,
# its status in $status.
run() {
    status=0
    out=$(cd "$work/elsewhere" && "$wineRun" "$prefix" "$work/release/TavrinelCheck.exe" "$@" \
        </dev/null 2>&1 | tr -d '\r') || status=$?
}
expect() {
    local name=$1 wanted=$2 text=$3
    [ "$status" -eq "$wanted" ] || fail "$name: exit status $status, not $wanted"$'\n'"$out"
    [[ $out == *"$text"* ]] || fail "$name: does not say \"$text\""$'\n'"$out"
}

mkdir -p "$work/release" "$work/elsewhere"
cp "$checker" "$work/release/TavrinelCheck.exe"
cp "$plugin" "$work/release/Tavrinel.asi"

# Steam, found through HKCU\Software\Valve\Steam.
steam=$work/Steam
steamGame="$steam/steamapps/common/Red Dead Redemption 2"
mkdir -p "$steamGame"
: >"$steamGame/RDR2.exe"
printf '"AppState"\n{\n\t"installdir"\t\t"Red Dead Redemption 2"\n}\n' \
    >"$steam/steamapps/appmanifest_1174180.acf"
"$wineRun" "$prefix" reg add 'HKCU\Software\Valve\Steam' /v SteamPath /t REG_SZ \
    /d "$(windows "$steam")" /f >/dev/null 2>&1
run --install
expect "Steam's copy" 1 "Installed Tavrinel.asi in the game folder:"
cmp -s "$plugin" "$steamGame/Tavrinel.asi" || fail "Tavrinel.asi not installed in Steam's copy"
[ ! -e "$steamGame/Tavrinel.ini" ] || fail "the install wrote Tavrinel.ini"

# The Epic Games Launcher's manifest in ProgramData: two copies now, and no one to ask.
epicGame=$work/Epic/RDR2
mkdir -p "$epicGame" "$prefix/drive_c/ProgramData/Epic/EpicGamesLauncher/Data/Manifests"
: >"$epicGame/RDR2.exe"
location=$(windows "$epicGame")
printf '{"DisplayName": "Red Dead Redemption 2", "InstallLocation": "%s"}\n' \
    "${location//\\/\\\\}" >"$prefix/drive_c/ProgramData/Epic/EpicGamesLauncher/Data/Manifests/A.item"
run --install
expect "two copies" 2 "2. from Epic Games Launcher:"
[[ $out == *"TavrinelCheck --install FOLDER"* ]] || fail "two copies: no line to type"$'\n'"$out"
[ ! -e "$epicGame/Tavrinel.asi" ] || fail "two copies: installed without asking"

# The Rockstar Games Launcher's uninstall record, in quotes; the folder named.
rockstarGame=$work/Rockstar/RDR2
mkdir -p "$rockstarGame"
: >"$rockstarGame/RDR2.exe"
"$wineRun" "$prefix" reg add \
    'HKLM\SOFTWARE\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Red Dead Redemption 2' \
    /v InstallLocation /t REG_SZ /d "\"$(windows "$rockstarGame")\"" /f >/dev/null 2>&1
run --install
expect "three copies" 2 "3. from Rockstar Games Launcher:"
run --install "$(windows "$rockstarGame")"
expect "the Rockstar copy named" 1 "Installed Tavrinel.asi in the game folder:"
cmp -s "$plugin" "$rockstarGame/Tavrinel.asi" || fail "Tavrinel.asi not installed in the named copy"

run --uninstall "$(windows "$steamGame")"
expect "uninstall" 0 "Removed Tavrinel.asi from the game folder:"
[ ! -e "$steamGame/Tavrinel.asi" ] || fail "uninstall left Tavrinel.asi"

[ $failures -eq 0 ] || exit 1
echo "TavrinelCheck.exe found the game through the registry and ProgramData, installed and removed Tavrinel.asi"
