#!/usr/bin/env bash
# TavrinelCheck.exe in a console window of its own (what a double-click or a file dropped on
# it gets) ends with its menu and waits before its window closes: Enter closes, F fixes the
# file, K writes the key pressed next; started from a command prompt, it does not wait.
# Started from the release unpacked inside the game folder, it checks the game folder and I
# installs Tavrinel.asi there.
# Under Wine a program started from a terminal gets a console of its own; one started by
# cmd shares cmd's. The keys are typed on the terminal, which Wine's console turns into key
# events.
#
#   check-console-wait.sh WINE_RUN_COMMAND... -- TAVRINELCHECK_EXE SETTINGS_FILE FIX_FILE
set -euo pipefail

wine=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    wine+=("$1")
    shift
done
[ $# -eq 4 ] || { echo "usage: $0 WINE_RUN_COMMAND... -- TAVRINELCHECK_EXE SETTINGS_FILE FIX_FILE" >&2; exit 2; }
exe="Z:$(realpath "$2" | tr / '\\')"
asi="$(dirname "$(realpath "$2")")/Tavrinel.asi"
settings=$(realpath "$3")
fixable=$(realpath "$4")
readonly PROMPT="K: choose another toggle key · Enter: close"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$settings" "$work/Tavrinel.ini"
cd "$work"

# Scripts that start the program as a player would: on its own, and from a command prompt.
printf '#!/usr/bin/env bash\nexec %s\n' "$(printf '%q ' "${wine[@]}" "$exe")" >own-window.sh
printf '#!/usr/bin/env bash\nexec %s\n' "$(printf '%q ' "${wine[@]}" cmd /c "$exe")" >prompt.sh
chmod +x own-window.sh prompt.sh

# Runs a script on a terminal of its own (script) for at most SECONDS, with standard input as
# its keyboard, and prints what the terminal showed without its control sequences and blanks
# (Wine's console draws blanks as cursor moves). Its status is the script's, or 124 when the
# time ran out.
on_terminal() {
    timeout "$1" script -qec "$2" /dev/null | sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d ' \r'
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A keyboard on which nothing is typed for a while.
exec {idle}< <(exec sleep 60 </dev/null >/dev/null 2>&1)
idlePid=$!
trap 'kill "$idlePid" 2>/dev/null || true; rm -rf "$work"' EXIT

# Nothing typed: after the report it waits.
status=0
shown=$(on_terminal 8 ./own-window.sh <&"$idle") || status=$?
[ "$status" = 124 ] || fail "in a window of its own it ended by itself (status $status)"
[[ "$shown" == *"${PROMPT// /}"* ]] || fail "in a window of its own it did not ask for Enter: $shown"

# Enter typed: it ends, with the report's status. Typed again every second until the
# program is gone: a key typed while Wine still sets up the console, which takes longer on a
# busy machine, is lost.
status=0
shown=$(on_terminal 30 ./own-window.sh < <(sleep 2; while printf '\r'; do sleep 1; done)) ||
    status=$?
[ "$status" = 0 ] || fail "in a window of its own it did not end on Enter (status $status)"
[[ "$shown" == *"Nomistakesfound."* ]] || fail "no report in a window of its own: $shown"

# From a command prompt: no question and no wait.
status=0
shown=$(on_terminal 30 ./prompt.sh <&"$idle") || status=$?
[ "$status" = 0 ] || fail "from a command prompt it did not end by itself (status $status)"
[[ "$shown" == *"Nomistakesfound."* ]] || fail "no report from a command prompt: $shown"
[[ "$shown" != *"${PROMPT// /}"* ]] || fail "from a command prompt it asked for Enter"

# Waits until the terminal's log shows text (without blanks) for the COUNT-th time, for at
# most 30 seconds.
shows() {
    local i
    for i in $(seq 60); do
        [ "$(sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' log | tr -d ' \r' | grep -oF -- "$1" | wc -l)" -ge "$2" ] &&
            return 0
        sleep 0.5
    done
    return 1
}

# Runs the program in a window of its own from the settings file given, types the keys
# given, each once what it answers shows (KEYS... is "TEXT KEYS" pairs; a text awaited again
# is awaited once more than before), then Enter, and prints what the terminal showed. The
# program empties its input before each wait, so a key goes only once it waits.
with_keys() {
    rm -f Tavrinel.ini*
    cp "$1" Tavrinel.ini
    shift
    : >log
    (
        declare -A seen=()
        while [ $# -gt 0 ]; do
            seen[$1]=$((${seen[$1]:-0} + 1))
            shows "$1" "${seen[$1]}" || exit 0
            sleep 1
            printf '%b' "$2"
            shift 2
        done
        # Input stays open until the program is gone: its end would be a key press.
        shows "COMMAND_EXIT_CODE" 1 || true
    ) | timeout 90 script -qfec "$window" log >/dev/null 2>&1 || true
    sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' log | tr -d ' \r'
}

window=./own-window.sh
readonly MENU="${PROMPT// /}"
readonly FIX_MENU="F:fixthesemistakes·$MENU"
readonly PICK="Pressthekeyyouwantforslowmotion(Esctocancel)."
readonly CANCELLED="Cancelled:Tavrinel.iniisunchanged."

# One start, as a player goes through the menu: F fixes the file as tavrinel-check --fix
# does, then the new report and the menu without F; K and F5 writes the key, and so does K
# and a letter; K and Esc changes nothing; Enter closes.
shown=$(with_keys "$fixable" "$FIX_MENU" f "$MENU" k "$PICK" '\e[15~' "$MENU" k "$PICK" g \
    "$MENU" k "$PICK" '\e' "$CANCELLED" '\r')
[ -f Tavrinel.ini.bak ] && cmp -s Tavrinel.ini.bak "$fixable" ||
    fail "F kept no copy of the file: $shown"
[[ "$shown" == *"FixedTavrinel.ini:"*"Nomistakesfound."*"$MENU"* ]] ||
    fail "F showed no new report and menu: $shown"
[[ "$shown" != *"FixedTavrinel.ini:"*"$FIX_MENU"* ]] || fail "F was offered after the fix: $shown"
# What each K brought, up to the next K's question.
after_f5=${shown#*"$PICK"}
after_letter=${after_f5#*"$PICK"}
after_esc=${after_letter#*"$PICK"}
[[ "${after_f5%%"$PICK"*}" == *"togglekey:0x74(F5),fromthegame'snextstart"*"$MENU"* ]] ||
    fail "K and F5 did not write 0x74 (F5): $shown"
[[ "${after_letter%%"$PICK"*}" == *"togglekey:0x47(G),fromthegame'snextstart"*"$MENU"* ]] ||
    fail "K and a letter did not write 0x47 (G): $shown"
[[ "$after_esc" == *"$CANCELLED"*"$MENU"* && "$after_esc" != *"fromthegame'snextstart"* ]] ||
    fail "K and Esc: $shown"
# The last key written stays, with the file's line ends; Esc changed nothing.
grep -qE $'^toggleKey=0x47\r?$' Tavrinel.ini ||
    fail "the file does not hold the last key written, toggleKey=0x47: $(cat -A Tavrinel.ini)"

# F on a file with questions asks each, a key press answering: Y writes the line to type (the
# toggle key's misspelt name, the speed's first end of a range), as tavrinel-check --fix does
# at a terminal.
printf '[TavrinelSettings]\r\ntogleKey=0x54\r\nslowMoSpeed=0.1-1.0\r\n' >questions.ini
shown=$(with_keys questions.ini "$FIX_MENU" f "meantasthetogglekey?" y "thespeedyouwant?" y \
    "Nomistakesfound." '\r')
[ "$(cat Tavrinel.ini)" = $'[TavrinelSettings]\r\ntoggleKey=0x54\r\nslowMoSpeed=0.1\r' ] ||
    fail "the questions answered Y did not write their lines: $(cat -A Tavrinel.ini) $shown"

# The release unpacked inside a game folder that lacks Tavrinel.asi, the program started
# there: it checks the game folder's settings, offers I, and I installs the Tavrinel.asi
# beside the program into the game folder.
release="$work/Game/Tavrinel-release"
mkdir -p "$release"
: >"$work/Game/RDR2.exe"
cp "$(realpath "$2")" "$asi" "$release/"
printf '#!/usr/bin/env bash\ncd %q\nexec %s\n' "$release" \
    "$(printf '%q ' "${wine[@]}" "Z:$(tr / '\\' <<<"$release")\\$(basename "$2")")" >release-window.sh
chmod +x release-window.sh
window=./release-window.sh
readonly INSTALL_MENU="I:installTavrinelinthegamefolder·Enter:close"
shown=$(with_keys "$settings" "$INSTALL_MENU" i "InstalledTavrinel.asi" '\r')
[[ "$shown" == *"Thisfolderliesinthegamefolder"*"../Tavrinel.inidoesnotexistyet"* ||
    "$shown" == *"Thisfolderliesinthegamefolder"*"..\\Tavrinel.inidoesnotexistyet"* ]] ||
    fail "from the release inside the game folder it did not check the game folder: $shown"
cmp -s "$work/Game/Tavrinel.asi" "$asi" || fail "I did not install Tavrinel.asi: $shown"
[[ "$shown" == *"InstalledTavrinel.asiinthegamefolder:"* ]] || fail "I said no install: $shown"

[ "$failures" = 0 ] && echo "waits in a window of its own (Enter closes, F fixes and asks, K picks a key, I installs), not from a command prompt"
exit $((failures > 0))
