#!/usr/bin/env bash
# Counts the instructions of the plug-in's hot paths with callgrind and holds them to
# their budgets. Usage: bench/callgrind.sh [BUILD_DIR]   (default build/release)
#
# Runs tavrinel-instructions under callgrind; it dumps one profile per measured region
# and prints "NAME COUNT" for each. Every function's own (exclusive) instructions are put
# in one of four columns:
#   plug-in     functions defined in the plug-in's library, except the tick read
#   tick read   GetTickCount (on Windows a call of the system's)
#   host        everything else in the driver: the measuring host's operations and the
#               driver's own loops
#   libraries   the C and C++ runtime libraries (file access, allocation, conversions)
# and divided by the region's number of operations. System calls are counted per region.
# Exits with status 1 when a figure is over its budget.
set -euo pipefail

build=${1:-build/release}
driver=$build/bench/tavrinel-instructions
plugin_library=$build/src/libtavrinel_plugin.a

# The budgets. The instruction budgets are round figures; a run fails only when a figure
# is a quarter over its budget, so that a new compiler's shuffle of a few instructions does
# not fail it, while any real work added to these paths does.
HANDLER_BUDGET=20      # handler, beyond the tick read
IDLE_PASS_BUDGET=60    # one pass of the loop, beyond the tick reads and the host calls

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The names of the plug-in's functions, demangled as callgrind writes them.
nm -C --defined-only "$plugin_library" | awk '$2 ~ /^[TtWw]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' \
    >"$work/plugin-functions"

valgrind --tool=callgrind --collect-atstart=no --collect-systime=yes \
    --callgrind-out-file="$work/profile" "$driver" >"$work/regions" 2>"$work/valgrind.log" || {
    cat "$work/valgrind.log" >&2
    exit 1
}

# Sums one profile's exclusive costs per column: cost lines that follow a "calls=" line are
# the inclusive cost of a call and belong to the callee, so they are skipped.
summarise() {
    awk -v driver="$(readlink -f "$driver")" '
        FNR == NR { plugin[$0] = 1; next }
        function name(text,    id) {
            id = text; sub(/\).*/, ")", id)
            if (text != id) { names[id] = substr(text, length(id) + 2) }
            return names[id]
        }
        /^ob=/  { object = substr($0, 4); if (object ~ /^\(/) object = obname(object); next }
        /^fn=/  { fn = name(substr($0, 4)); fnobject = object; next }
        /^cfn=/ { name(substr($0, 5)); next }
        /^cob=/ { obname(substr($0, 5)); next }
        /^calls=/ { skip = 1; next }
        /^[0-9+*-]/ {
            if (skip) { skip = 0; next }
            column = "libraries"
            if (fn == "GetTickCount()") column = "tick"
            else if (fn in plugin) column = "plugin"
            else if (fnobject == driver) column = "host"
            instructions[column] += $2
            syscalls += $3
            next
        }
        function obname(text,    id) {
            id = text; sub(/\).*/, ")", id)
            if (text != id) { objects[id] = substr(text, length(id) + 2) }
            return objects[id]
        }
        END {
            printf "%d %d %d %d %d\n", instructions["plugin"], instructions["tick"],
                instructions["host"], instructions["libraries"], syscalls
        }
    ' "$work/plugin-functions" "$1"
}

status=0
# Says whether figure is within budget (with a quarter's tolerance) and no library code or
# system call ran.
check() {
    local figure=$1 budget=$2 libraries=$3 syscalls=$4
    if awk -v f="$figure" -v b="$budget" 'BEGIN { exit !(f <= b * 1.25) }' &&
        [ "$libraries" = 0 ] && [ "$syscalls" = 0 ]; then
        echo "within budget (about $budget, no library code, no system call)"
    else
        echo "OVER BUDGET (about $budget, no library code, no system call)"
    fi
}

echo "Instruction counts per operation (callgrind, $build)"
printf '%-14s %6s %9s %9s %9s %10s %9s  %s\n' region count plug-in "tick read" host \
    libraries syscalls budget
part=0
while read -r region count; do
    part=$((part + 1))
    read -r plugin tick host libraries syscalls < <(summarise "$work/profile.$part")
    per() { awk -v n="$1" -v c="$count" 'BEGIN { printf "%.1f", n / c }'; }
    case $region in
        handler) verdict=$(check "$(per "$plugin")" $HANDLER_BUDGET "$libraries" "$syscalls") ;;
        idle-pass) verdict=$(check "$(per "$plugin")" $IDLE_PASS_BUDGET "$libraries" "$syscalls") ;;
        *) verdict="no budget" ;;
    esac
    [[ $verdict == OVER* ]] && status=1
    printf '%-14s %6s %9s %9s %9s %10s %9s  %s\n' "$region" "$count" "$(per "$plugin")" \
        "$(per "$tick")" "$(per "$host")" "$(per "$libraries")" "$(per "$syscalls")" "$verdict"
done <"$work/regions"
exit $status
