#!/usr/bin/env bash
# Builds Tavrinel.asi and the player's release archive once more, from a copy of the
# sources in another folder into a new build folder, and checks that both have the same
# bytes as the build under test: no time stamps and no paths of the build machine end up
# in the DLL or the archive.
#
#   check-reproducible.sh SOURCE_FOLDER BUILD_TYPE TAVRINEL_ASI RELEASE_ZIP
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: $0 SOURCE_FOLDER BUILD_TYPE TAVRINEL_ASI RELEASE_ZIP" >&2; exit 2; }
source=$1
buildType=$2
built=$3
builtZip=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sources, without build output and history.
mkdir "$work/copy"
tar -C "$source" --exclude=./build --exclude=./dist --exclude=./.git -cf - . |
    tar -C "$work/copy" -xf -

cmake -G Ninja -S "$work/copy" -B "$work/build" -DCMAKE_BUILD_TYPE="$buildType" -DBUILD_TESTING=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$work/copy/cmake/mingw-w64.cmake" >"$work/log" 2>&1 ||
    { cat "$work/log"; exit 1; }
# At the lowest priority: the second build (with the release's Linux program, a native build of
# its own) takes minutes, and the Wine tests that run beside it have time limits.
nice -n 19 cmake --build "$work/build" --target Tavrinel dist -j 2 >>"$work/log" 2>&1 ||
    { cat "$work/log"; exit 1; }

status=0
for pair in "$built $work/build/bin/Tavrinel.asi" "$builtZip $work/build/dist/$(basename "$builtZip")"; do
    set -- $pair
    if cmp "$1" "$2"; then
        echo "same bytes: $1 and a second build in another folder ($(stat -c %s "$1") bytes)"
    else
        echo "FAIL: a second build of $(basename "$1") in another folder differs from $1"
        status=1
    fi
done
exit $status
