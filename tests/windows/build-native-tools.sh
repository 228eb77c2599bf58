#!/usr/bin/env bash
# Brings the native tavrinel-sim and tavrinel-check of the release preset (build/release) up
# to date, configuring that build first when it is missing: the Windows tests compare the
# Windows programs' output with theirs.
#
#   build-native-tools.sh SOURCE_FOLDER
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 SOURCE_FOLDER" >&2; exit 2; }
cd "$1"
[ -f build/release/build.ninja ] || cmake --preset release >/dev/null
cmake --build --preset release --target tavrinel-sim tavrinel-check
