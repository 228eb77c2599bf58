#!/usr/bin/env bash
# tavrinel-runner.exe takes its arguments and opens its files as Unicode, and shows the
# paths as they were typed, when the game folder is named in Cyrillic or Japanese. No ANSI
# code page has both scripts, so whatever Wine's code page is (an English one here), a path
# that went through it would lose letters and name no file.
#
# Each settings file and the scenario lie in such folders: relative paths with "/", and a
# Windows path with a drive and "\". The runner must read both files (its timeline equals
# the native tool's, or shows the file's time scale), name them as given (in UTF-8 when its
# output is redirected, as letters in a console), and name a missing one in its message.
#
#   check-unicode-paths.sh NATIVE_SIM WINE_RUN_COMMAND... -- RUNNER_EXE
set -euo pipefail

source "$(dirname "$0")/comparison-arguments.sh" "NATIVE_SIM WINE_RUN_COMMAND... -- RUNNER_EXE" "$@"
runner=$last
wine=("${windows[@]}")
cd "$work"

readonly RUSSIAN="Игры/Red Dead Redemption 2"
readonly JAPANESE="ゲーム"
mkdir -p "$RUSSIAN" "$JAPANESE"
# Saved on Windows: CRLF line ends. The two files toggle with different keys and speeds.
printf '[TavrinelSettings]\r\ntoggleKey=0x54\r\nslowMoSpeed=0.25\r\n' >"$RUSSIAN/Tavrinel.ini"
printf '[TavrinelSettings]\r\ntoggleKey=0x55\r\nslowMoSpeed=0.5\r\n' >"$JAPANESE/Tavrinel.ini"
# T (0x54) switches with the first file, U (0x55) with the second.
printf 'length 3000 ms\nframe 16 ms\nat 300 ms release key 0x54\nat 2000 ms release key 0x55\n' \
    >"$JAPANESE/スロー.scenario"
windowsFolder="Z:$(pwd -P | tr / '\\')"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs the runner with the settings file and scenario as given; its output goes to out.txt.
run_runner() {
    "${wine[@]}" "$runner" --settings "$1" "$2" >out.txt 2>err.txt
}

# Relative paths: the output equals the native tool's on the same paths, but for the line on
# the settings it loaded, which the runner cannot read from the DLL.
settings="$RUSSIAN/Tavrinel.ini"
scenario="$JAPANESE/スロー.scenario"
status=0
"$native" --settings "$settings" "$scenario" >native-full.txt || status=$?
sed 2d native-full.txt >native.txt
if [ "$status" != 0 ]; then
    fail "the native tool failed on $settings and $scenario (status $status)"
elif ! run_runner "$settings" "$scenario"; then
    fail "the runner failed on $settings and $scenario: $(tr -d '\r' <err.txt)"
elif ! cmp -s native.txt out.txt; then
    fail "the runner's output on $settings differs from the native tool's (native, then Windows):"
    diff native.txt out.txt >&2 || true
elif ! grep -q 'TIME SCALE 0.25 ' out.txt; then
    fail "the settings in $settings were not used: $(cat out.txt)"
else
    echo "read $settings and $scenario, as the native tool does"
fi

# Windows paths with a drive and backslashes, named as given.
settings="$windowsFolder\\$JAPANESE\\Tavrinel.ini"
scenario="$windowsFolder\\$JAPANESE\\スロー.scenario"
if ! run_runner "$settings" "$scenario"; then
    fail "the runner failed on $settings and $scenario: $(tr -d '\r' <err.txt)"
elif [ "$(head -n1 out.txt)" != "Starting in a fresh working folder with a copy of $settings as Tavrinel.ini." ] ||
    ! grep -qxF "Scenario $scenario: 3000 ms, a frame every 16 ms, tick count at start 0" out.txt; then
    fail "the runner did not name $settings and $scenario as given: $(cat out.txt)"
elif ! grep -q '2000 ms  TIME SCALE 0.5 ' out.txt; then
    fail "the settings in $settings were not used: $(cat out.txt)"
else
    echo "read $settings and $scenario"
fi

# A missing file is named in the message.
settings="$JAPANESE/なし.ini"
status=0
run_runner "$settings" "$JAPANESE/スロー.scenario" || status=$?
message=$(tr -d '\r' <err.txt)
if [ "$status" != 1 ] || [ "$message" != "tavrinel-runner: $settings: cannot read the settings file" ]; then
    fail "on the missing $settings: status $status, message: $message"
else
    echo "named the missing $settings"
fi

# In a console (Wine gives a program started on a terminal one of its own), the path shows
# as letters. The console draws its own line breaks and cursor moves, so blanks, line ends
# and control sequences are left out of the comparison.
settings="$RUSSIAN/Tavrinel.ini"
command=$(printf '%q ' "${wine[@]}" "$runner" --settings "$settings")
status=0
shown=$(timeout 60 script -qec "$command" /dev/null </dev/null |
    sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d ' \r\n') || status=$?
expected="Startinginafreshworkingfolderwithacopyof${settings// /}asTavrinel.ini."
if [ "$status" != 0 ] || [[ "$shown" != *"$expected"* ]]; then
    fail "the console did not show $settings (status $status): $shown"
else
    echo "showed $settings in a console"
fi

exit $((failures > 0))
