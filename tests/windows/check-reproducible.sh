#!/usr/bin/env bash
# Builds Tavrinel.asi once more, from a copy of the sources in another folder into a new
# build folder, and checks that it has the same bytes as the build under test: no time
# stamps and no paths of the build machine end up in the DLL.
#
#   check-reproducible.sh SOURCE_FOLDER BUILD_TYPE TAVRINEL_ASI
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: $0 SOURCE_FOLDER BUILD_TYPE TAVRINEL_ASI" >&2; exit 2; }
source=$1
buildType=$2
built=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sources, without build output and history.
mkdir "$work/copy"
tar -C "$source" --exclude=./build --exclude=./dist --exclude=./.git -cf - . |
    tar -C "$work/copy" -xf -

cmake -S "$work/copy" -B "$work/build" -DCMAKE_BUILD_TYPE="$buildType" -DBUILD_TESTING=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$work/copy/cmake/mingw-w64.cmake" >"$work/log" 2>&1 ||
    { cat "$work/log"; exit 1; }
cmake --build "$work/build" --target Tavrinel -j 2 >>"$work/log" 2>&1 ||
    { cat "$work/log"; exit 1; }

again=$work/build/bin/Tavrinel.asi
if cmp "$built" "$again"; then
    echo "same bytes: $built and a second build in another folder ($(stat -c %s "$built") bytes)"
else
    echo "FAIL: a second build of Tavrinel.asi in another folder differs from $built"
    exit 1
fi
