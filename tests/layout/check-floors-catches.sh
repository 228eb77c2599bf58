#!/usr/bin/env bash
# The floor check itself: on a copy of the sources with one include pointing up a floor and
# one pointing sideways, it must name both and fail.
set -euo pipefail
check=${1:?usage: check-floors-catches.sh CHECK_FLOORS SRC}
src=${2:?usage: check-floors-catches.sh CHECK_FLOORS SRC}
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$src" "$copy/src"
echo '#include "toggle/ToggleScript.h"' >>"$copy/src/settings/IniFile.cpp"
echo '#include "settings/IniFile.h"' >>"$copy/src/input/KeyTable.cpp"

if out=$("$check" "$copy/src"); then
    echo "the floor check passed sources with an upward and a sideways include"
    exit 1
fi
for expected in 'settings/ includes "toggle/ToggleScript.h"' 'input/ includes "settings/IniFile.h"'; do
    if [[ $out != *"$expected"* ]]; then
        printf 'not reported: %s\nthe check printed:\n%s\n' "$expected" "$out"
        exit 1
    fi
done
