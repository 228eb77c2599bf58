#!/usr/bin/env bash
# Counts the instructions and system calls of the plug-in's hot paths and of its settings
# reads, and holds the hot paths to their budgets.
# Usage: bench/callgrind.sh [BUILD_DIR]   (default build/release)
#
# Runs tavrinel-instructions twice. Under callgrind it dumps one profile per measured
# region and prints "NAME COUNT" for each; every function's own (exclusive) instructions
# are put in one of four columns and divided by the region's number of operations:
#   plug-in     functions defined in the plug-in's library, except the tick read
#   tick read   GetTickCount (on Windows a call of the system's)
#   host        everything else in the driver: the measuring host's operations and the
#               driver's own loops
#   libraries   the C and C++ runtime libraries and inih (file access, allocation, ...)
# Under strace, natively, the system calls between each region's begin and end marks are
# counted. Exits with status 1 when a hot path is over its budget. With KEEP=DIR in the
# environment the profiles (profile.N, in the order of the regions) are kept in DIR, for
# callgrind_annotate.
set -euo pipefail

build=${1:-build/release}
driver=$build/bench/tavrinel-instructions
plugin_library=$build/src/libtavrinel_plugin.a

# The budgets. The instruction budgets are round figures; a run fails only when a figure
# is a quarter over its budget, so that a new compiler's shuffle of a few instructions does
# not fail it, while any real work added to these paths does.
HANDLER_BUDGET=20    # the keyboard handler, beyond the tick read
IDLE_PASS_BUDGET=60  # one pass of the loop, beyond the tick reads and the host calls

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
keep() { [ -z "${KEEP:-}" ] || { mkdir -p "$KEEP" && cp "$work"/profile.* "$KEEP"/; }; }

# The names of the plug-in's functions, demangled as callgrind writes them.
nm -C --defined-only "$plugin_library" |
    awk '$2 ~ /^[TtWw]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' >"$work/plugin-functions"

valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/profile" \
    "$driver" >"$work/regions" 2>"$work/valgrind.log" || {
    cat "$work/valgrind.log" >&2
    exit 1
}
strace -qq -o "$work/strace" "$driver" >/dev/null

# One profile's exclusive instructions per column. A cost line that follows a "calls=" line
# is the inclusive cost of a call and belongs to the callee, so it is skipped.
summarise() {
    awk -v driver="$(readlink -f "$driver")" '
        function compressed(text, table,    id) {
            id = text; sub(/\).*/, ")", id)
            if (text != id) table[id] = substr(text, length(id) + 2)
            return table[id]
        }
        FNR == NR { plugin[$0] = 1; next }
        /^ob=/    { object = compressed(substr($0, 4), objects); next }
        /^cob=/   { compressed(substr($0, 5), objects); next }
        /^fn=/    { fn = compressed(substr($0, 4), names); fnobject = object; next }
        /^cfn=/   { compressed(substr($0, 5), names); next }
        /^calls=/ { skip = 1; next }
        /^[0-9+*-]/ {
            if (skip) { skip = 0; next }
            column = "libraries"
            if (fn == "GetTickCount()") column = "tick"
            else if (fn in plugin) column = "plugin"
            else if (fnobject == driver) column = "host"
            instructions[column] += $2
        }
        END {
            printf "%d %d %d %d\n", instructions["plugin"], instructions["tick"],
                instructions["host"], instructions["libraries"]
        }
    ' "$work/plugin-functions" "$1"
}

# The system calls between the marks of region $1.
syscalls_in() {
    awk -v begin="\"begin $1\"" -v end="\"end $1\"" '
        index($0, end) { inside = 0 }
        inside { count++ }
        index($0, begin) { inside = 1 }
        END { print count + 0 }
    ' "$work/strace"
}

# Whether an instruction figure is within its budget (with the quarter's tolerance) and
# the path ran no library code and made no system call.
verdict() {
    local figure=$1 budget=$2 libraries=$3 syscalls=$4
    if awk -v f="$figure" -v b="$budget" 'BEGIN { exit !(f <= b * 1.25) }' &&
        [ "$libraries" = 0 ] && [ "$syscalls" = 0 ]; then
        echo "within budget: about $budget, no library code, no system call"
    else
        echo "OVER BUDGET: about $budget, no library code, no system call"
    fi
}

status=0
echo "Instructions and system calls per operation ($build; callgrind, strace)"
printf '%-15s %5s %8s %9s %7s %9s %8s %8s  %s\n' region count plug-in "tick read" host \
    libraries total syscalls budget
part=0
while read -r region count; do
    part=$((part + 1))
    read -r plugin tick host libraries < <(summarise "$work/profile.$part")
    syscalls=$(syscalls_in "$region")
    per() { awk -v n="$1" -v c="$count" 'BEGIN { printf "%.1f", n / c }'; }
    case $region in
        handler) budget=$(verdict "$(per "$plugin")" $HANDLER_BUDGET "$libraries" "$syscalls") ;;
        idle-pass) budget=$(verdict "$(per "$plugin")" $IDLE_PASS_BUDGET "$libraries" "$syscalls") ;;
        *) budget="-" ;;
    esac
    [[ $budget == OVER* ]] && status=1
    printf '%-15s %5s %8s %9s %7s %9s %8s %8s  %s\n' "$region" "$count" "$(per "$plugin")" \
        "$(per "$tick")" "$(per "$host")" "$(per "$libraries")" \
        "$(per $((plugin + tick + host + libraries)))" "$(per "$syscalls")" "$budget"
done <"$work/regions"
keep
exit $status
