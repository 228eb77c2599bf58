#!/usr/bin/env bash
# Checks that the plug-in's source folders form floors: every #include "folder/..." in a
# folder of SRC names the folder itself or one on a lower floor, so that every dependency
# among them points one way (down) and none loops back.
#
#   check-floors.sh SRC
#
# Prints each include that points sideways or up, and exits 1 when there is one.
set -euo pipefail
src=${1:?usage: check-floors.sh SRC}

# Top floor first; folders on one line share a floor and may not include each other.
floor_of() {
    case "$1" in
        entry) echo 3 ;;
        toggle) echo 2 ;;
        settings | input) echo 1 ;;
        host | platform) echo 0 ;;
        *) echo "" ;;
    esac
}

status=0
for dir in "$src"/*/; do
    folder=$(basename "$dir")
    floor=$(floor_of "$folder")
    if [ -z "$floor" ]; then
        echo "$folder/: a folder without a floor; give it one in $0"
        status=1
        continue
    fi
    while IFS=: read -r file line include; do
        target=${include%%/*}
        [ "$target" = "$folder" ] && continue
        target_floor=$(floor_of "$target")
        if [ -z "$target_floor" ] || [ "$target_floor" -ge "$floor" ]; then
            echo "${file#"$src"/}:$line: $folder/ includes \"$include\", which is not on a floor below it"
            status=1
        fi
    done < <(grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+/[^"]+"' "$dir" |
        sed -E 's/^([^:]+):([0-9]+):.*"([^"]+)"$/\1:\2:\3/')
done
exit $status
