#!/usr/bin/env bash
# TavrinelCheck.exe in a console window of its own (what a file dropped on it gets) waits
# for Enter before it ends and its window closes; started from a command prompt, it does
# not wait. Under Wine a program started from a terminal gets a console of its own; one
# started by cmd shares cmd's.
#
#   check-console-wait.sh WINE_RUN_COMMAND... -- TAVRINELCHECK_EXE SETTINGS_FILE
set -euo pipefail

wine=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    wine+=("$1")
    shift
done
[ $# -eq 3 ] || { echo "usage: $0 WINE_RUN_COMMAND... -- TAVRINELCHECK_EXE SETTINGS_FILE" >&2; exit 2; }
exe="Z:$(realpath "$2" | tr / '\\')"
settings=$3
readonly PROMPT="Press Enter to close this window."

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

[ "$failures" = 0 ] && echo "waits for Enter in a window of its own, not from a command prompt"
exit $((failures > 0))
