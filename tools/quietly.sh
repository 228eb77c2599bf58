#!/usr/bin/env bash
# Runs one stage of a build with its output in a log file, and prints one line for it:
#
#   quietly.sh LOG TITLE COMMAND [ARGUMENT...]
#
# prints "TITLE ... done (12 s)" on success. On failure it prints the log's last lines and
# where the whole log is, and exits with the command's status.
set -uo pipefail
log=${1:?usage: quietly.sh LOG TITLE COMMAND [ARGUMENT...]}
title=${2:?usage: quietly.sh LOG TITLE COMMAND [ARGUMENT...]}
shift 2
mkdir -p "$(dirname "$log")"
printf '%s ... ' "$title"
start=$SECONDS
"$@" >"$log" 2>&1
status=$?
if [ $status -eq 0 ]; then
    echo "done ($((SECONDS - start)) s)"
    exit 0
fi
echo "failed (status $status); the end of $log:"
tail -n 40 "$log"
exit $status
