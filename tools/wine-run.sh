#!/usr/bin/env bash
# Runs a Windows program under Wine, in a Wine prefix of its own; the Windows build's
# CMAKE_CROSSCOMPILING_EMULATOR, so that CTest runs the Windows test programs through it.
#
#   wine-run.sh PREFIX PROGRAM [ARGUMENT...]   run PROGRAM; its exit status is ours
#   wine-run.sh PREFIX --start                 make the prefix and start Wine's server
#   wine-run.sh PREFIX --serve                 the same, with a server that stays until --stop
#   wine-run.sh PREFIX --stop                  end the prefix's Wine server and services
#
# The prefix is made on first use (that takes some seconds). Wine's server, and the
# services it starts, are started here with no tie to the caller's output: a server that
# a program started would inherit that program's output and keep a pipe reading it (such
# as CTest's) open after the program ended. A program run while the prefix's server serves
# starts at once: Wine's start is then paid once per program, not twice.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 PREFIX PROGRAM [ARGUMENT...] | $0 PREFIX --start | --serve | --stop" >&2
    exit 2
fi
prefix=$(realpath -m "$1")
shift

export WINEPREFIX=$prefix
export WINEDEBUG=-all
# No installers for Wine's .NET and HTML engines: the programs need neither.
export WINEDLLOVERRIDES="mscoree=;mshtml="

# Debian's wine64 package puts its loader and server outside PATH.
wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
server=$(command -v wineserver || true)
[ -n "$server" ] || server=/usr/lib/wine/wineserver64
[ -x "$server" ] || server=/usr/lib/wine/wineserver

if [ "$1" = "--stop" ]; then
    [ -d "$prefix" ] && "$server" -k >/dev/null 2>&1 || true
    exit 0
fi

# Whether the prefix's Wine server runs: it works in a folder named after the prefix's
# device and inode numbers.
server_runs() {
    local folder pid
    folder=$(printf 'server-%x-%x' $(stat -c '%d %i' "$prefix" 2>/dev/null) 2>/dev/null) || return 1
    for pid in $(pgrep -x -u "$(id -u)" 'wineserver(64)?'); do
        [[ $(readlink "/proc/$pid/cwd" 2>/dev/null) == */"$folder" ]] && return 0
    done
    return 1
}

# Makes the prefix when it is missing and starts a Wine server that keeps running for the
# time given (-p30: 30 s after its last program, so that a run of programs shares one
# server; -p: until it is stopped).
start_wine() {
    if [ ! -f "$prefix/system.reg" ]; then
        "$wine" wineboot --init </dev/null >/dev/null 2>&1 || true
    fi
    # Stays in the foreground while it serves, or exits at once when a server is running.
    "$server" "$1" </dev/null >/dev/null 2>&1 &
    # Waits till a server serves: a program run now connects to it or, if it is not up yet,
    # starts one that likewise has no tie to our caller's output.
    "$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

mkdir -p "$(dirname "$prefix")"
persistence=-p30
[ "$1" = "--serve" ] && persistence=-p
if [ "$1" = "--start" ] || [ "$1" = "--serve" ] || ! server_runs; then
    # One caller at a time (CTest may run tests in parallel); the lock is not passed on to
    # the server.
    (
        flock 9
        start_wine "$persistence" 9>&-
    ) 9>"$prefix.lock"
fi

[ "$1" = "--start" ] || [ "$1" = "--serve" ] && exit 0
exec "$wine" "$@"
