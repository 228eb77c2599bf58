# Sourced after comparison-arguments.sh by the scripts that compare the native checker with
# TavrinelCheck.exe. compare_runs NAME [ARGUMENT...] runs both in the current folder with the
# arguments and no input; their output (standard output and standard error together; the
# Windows program's CRLF line ends count as LF) and exit statuses must be the same. A
# difference is printed and counted in failures. The native exit status is left in status.
failures=0
status=0

compare_runs() {
    local name=$1
    shift
    local nativeStatus=0 windowsStatus=0
    "$native" "$@" >"$work/native.txt" 2>&1 </dev/null || nativeStatus=$?
    "${windows[@]}" "$@" >"$work/windows.txt" 2>&1 </dev/null || windowsStatus=$?
    # Under heavy load Wine has been seen, rarely, to end a run with no output at all, which
    # no run of these programs gives: such a run is made once more, and said.
    if [ ! -s "$work/windows.txt" ] && [ -s "$work/native.txt" ]; then
        echo "note: $name: no output under Wine (status $windowsStatus); running it again" >&2
        windowsStatus=0
        "${windows[@]}" "$@" >"$work/windows.txt" 2>&1 </dev/null || windowsStatus=$?
    fi
    sed -i 's/\r$//' "$work/windows.txt"
    status=$nativeStatus
    if [ "$nativeStatus" != "$windowsStatus" ]; then
        echo "FAIL: $name: exit status $nativeStatus natively, $windowsStatus on Windows" >&2
        failures=$((failures + 1))
    elif cmp -s "$work/native.txt" "$work/windows.txt"; then
        echo "same report, status $nativeStatus: $name"
    else
        echo "FAIL: the reports on $name differ (native, then Windows):" >&2
        diff "$work/native.txt" "$work/windows.txt" >&2 || true
        failures=$((failures + 1))
    fi
}
