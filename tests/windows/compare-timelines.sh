#!/usr/bin/env bash
# Replays the default scenario and every scenario file of a folder twice: with the native
# tavrinel-sim, and with the real plug-in DLL in the stand-in host under the Windows loader.
# A scenario NAME.scenario with a file NAME.ini beside it starts from that settings file
# (--settings). The two outputs of each run, the timeline and the settings file after it,
# must be the same, byte for byte, but for the native tool's line on the settings the
# plug-in loaded ("Loaded: ...", after the first line), which the runner cannot read from
# the DLL.
#
#   compare-timelines.sh NATIVE_SIM RUNNER_COMMAND... -- SCENARIO_FOLDER
set -euo pipefail

source "$(dirname "$0")/comparison-arguments.sh" "NATIVE_SIM RUNNER_COMMAND... -- SCENARIO_FOLDER" "$@"
folder=$last
runner=("${windows[@]}")
cd "$work"

shopt -s nullglob
scenarios=("$folder"/*.scenario)
[ ${#scenarios[@]} -gt 0 ] || { echo "no scenario files in $folder" >&2; exit 1; }

failures=0
# An empty argument stands for the default scenario.
for scenario in "" "${scenarios[@]}"; do
    name=${scenario:-the default scenario}
    args=()
    if [ -n "$scenario" ]; then
        settings=${scenario%.scenario}.ini
        [ -f "$settings" ] && args=(--settings "$settings") && name="$name with $settings"
        args+=("$scenario")
    fi
    if ! "$native" "${args[@]}" >native-full.txt; then
        echo "FAIL: tavrinel-sim failed on $name" >&2
        failures=$((failures + 1))
        continue
    fi
    if ! sed -n 2p native-full.txt | grep -q '^Loaded: '; then
        echo "FAIL: tavrinel-sim did not say which settings it loaded on $name" >&2
        failures=$((failures + 1))
        continue
    fi
    sed 2d native-full.txt >native.txt
    if ! "${runner[@]}" "${args[@]}" >windows.txt; then
        echo "FAIL: tavrinel-runner failed on $name" >&2
        failures=$((failures + 1))
        continue
    fi
    if cmp -s native.txt windows.txt; then
        echo "same timeline: $name ($(grep -c 'TIME SCALE' native.txt || true) time-scale changes)"
    else
        echo "FAIL: the timelines of $name differ (native, then Windows):" >&2
        diff native.txt windows.txt >&2 || true
        failures=$((failures + 1))
    fi
done
exit $((failures > 0))
