# Sourced by the scripts that run a native program and a Windows one side by side. Reads
# their arguments, "NATIVE_PROGRAM WINDOWS_COMMAND... -- LAST_ARGUMENT [MORE...]", into
# native, windows (an array: the Windows program's command, under Wine), last and more (an
# array: arguments after last, allowed when the usage ends in "...]"); on any other
# arguments prints the usage line (what follows the script's name, given as the first
# argument here) and exits with status 2. Then makes the work folder work, removed at exit.
#
#   source comparison-arguments.sh "NATIVE_SIM RUNNER_COMMAND... -- SCENARIO_FOLDER" "$@"
usage=$1
shift
native=${1-}
[ $# -gt 0 ] && shift
windows=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    windows+=("$1")
    shift
done
[ -n "$native" ] && [ $# -ge 2 ] || { echo "usage: $0 $usage" >&2; exit 2; }
last=$2
more=("${@:3}")
[ ${#more[@]} -eq 0 ] || [[ $usage == *"...]" ]] || { echo "usage: $0 $usage" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
