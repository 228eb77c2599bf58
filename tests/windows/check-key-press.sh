#!/usr/bin/env bash
# The checker's key reading in a console under Wine: console-keys.exe presses keys in the
# console of a probe that waits for one key press, as ReadKeyPress does, and prints it.
#
#   check-key-press.sh WINE_RUN_COMMAND... -- CONSOLE_KEYS_EXE KEY_PRESS_PROBE_EXE
set -euo pipefail

wine=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    wine+=("$1")
    shift
done
[ $# -eq 3 ] || { echo "usage: $0 WINE_RUN_COMMAND... -- CONSOLE_KEYS_EXE KEY_PRESS_PROBE_EXE" >&2; exit 2; }
consoleKeys=$2
probe="Z:$(realpath "$3" | tr / '\\')"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A keyboard on which nothing is typed: the keys come from console-keys.exe. The pipe stays
# open while sleep runs (at its end, script would send the terminal's end-of-input, which
# Wine's console turns into a key press).
exec {idle}< <(exec sleep 600 </dev/null 2>/dev/null)
idlePid=$!
trap 'kill "$idlePid" 2>/dev/null || true; rm -rf "$work"' EXIT

# Runs the probe under console-keys.exe with the keys given, on a terminal of its own
# (script), where Wine gives it a console, and prints what the terminal showed without its
# control sequences and blanks (Wine's console draws blanks as cursor moves).
# The probe reads as many key presses as there are keys.
pressed() {
    printf '#!/usr/bin/env bash\nexec %s\n' \
        "$(printf '%q ' "${wine[@]}" "$consoleKeys" "$@" -- "$probe" $#)" >run.sh
    chmod +x run.sh
    timeout 60 script -qec ./run.sh /dev/null <&"$idle" |
        sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d ' \r'
}

failures=0
check() {
    local keys=$1 expected=$2 shown
    shown=$(pressed $keys) || true
    if [ "$shown" = "$expected" ]; then
        echo "ok: $keys -> $expected"
    else
        echo "FAIL: $keys gave \"$shown\", expected \"$expected\"" >&2
        failures=$((failures + 1))
    fi
}

check F5 key0x74
check t key0x54
check Escape cancelled
# A modifier held for a combination is passed over: the combination's other key counts.
check Ctrl+T key0x54
# A modifier pressed and released alone counts, by the code key messages carry for either
# side (Right Shift is 0xA1, its messages say 0x10).
check "Right_Shift" key0x10
# Each key press waits till the program has taken the one before: the second read empties
# the console's input before it waits, and still gets its key.
check "t F5" "key0x54
key0x74"

# Standard input not a console: nobody can press a key.
shown=$("${wine[@]}" "$probe" </dev/null | tr -d '\r')
if [ "$shown" = "no keyboard" ]; then
    echo "ok: no console -> no keyboard"
else
    echo "FAIL: without a console it said \"$shown\"" >&2
    failures=$((failures + 1))
fi

exit $((failures > 0))
