#!/usr/bin/env bash
# Checks the player's release as downloaded: the archive holds exactly the expected files,
# its texts have Windows line ends, the guide names the release's version, the changelog is
# the players' one with an entry for that version, and the checksum file beside it verifies
# with `sha256sum -c` (what the player's guide tells Linux players to run); the Linux
# program in it needs nothing beyond the C library.
#
#   check-dist.sh RELEASE_ZIP ENTRY...
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 RELEASE_ZIP ENTRY..." >&2; exit 2; }
zip=$1
shift
expected=$(printf '%s\n' "$@")
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

entries=$(zipinfo -1 "$zip")
[ "$entries" = "$expected" ] ||
    fail "$(basename "$zip") holds"$'\n'"$entries"$'\n'"instead of"$'\n'"$expected"

# The version, from the archive's name: Tavrinel-<version>-win64.zip.
version=$(basename "$zip" -win64.zip)
version=${version#Tavrinel-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
for entry in "$@"; do
    case "$entry" in
        *.txt)
            # Every line feed comes after a carriage return, and the file has lines.
            lines=$(tr -cd '\n' <"$work/$entry" | wc -c)
            crlf=$(grep -c $'\r$' "$work/$entry" || true)
            [ "$lines" -gt 0 ] && [ "$lines" -eq "$crlf" ] ||
                fail "$entry: $crlf of its $lines lines end in a carriage return and line feed"
            ;;&
        Tavrinel-ReadMe.txt)
            # The guide's title names the release.
            head -1 "$work/$entry" | grep -qF "Tavrinel $version - " ||
                fail "$entry does not start with \"Tavrinel $version - \": $(head -1 "$work/$entry")"
            ;;
        CHANGELOG.txt)
            # The players' changelog, not the developers' Markdown, with the release's entry.
            ! grep -q '^#' "$work/$entry" || fail "$entry is Markdown, not the players' changelog"
            grep -qE "^${version//./\\.} \(" "$work/$entry" ||
                fail "$entry has no entry \"$version (day month year)\" for this release"
            ;;
        tavrinel-check)
            # The Linux program: x86-64, runs as unpacked, needs only the C library (libstdc++
            # and libgcc linked in), so it runs on a Steam Deck as on any current Linux.
            [ -x "$work/$entry" ] || fail "$entry is not executable once unpacked"
            readelf -h "$work/$entry" | grep -qE 'Machine: +Advanced Micro Devices X86-64' ||
                fail "$entry is no x86-64 Linux program"
            needed=$(readelf -d "$work/$entry" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' |
                grep -vxE 'libc\.so\.6|libm\.so\.6|ld-linux-x86-64\.so\.2' || true)
            [ -z "$needed" ] || fail "$entry needs more than the C library: $needed"
            "$work/$entry" --help >/dev/null || fail "$entry --help does not run"
            glibc=$(objdump -T "$work/$entry" | grep -o 'GLIBC_[0-9.]*' | sort -uV | tail -1)
            echo "$entry needs the C library only, $glibc at most"
            ;;
    esac
done

# The checksum file: one line, "<64 hex digits>  <archive name>", that verifies.
checksum=$zip.sha256
grep -qE "^[0-9a-f]{64}  $(basename "$zip")\$" "$checksum" ||
    fail "$(basename "$checksum") is not one 'SHA256  NAME' line: $(cat "$checksum")"
(cd "$(dirname "$zip")" && sha256sum -c --strict "$(basename "$checksum")") ||
    fail "$(basename "$checksum") does not verify"

[ $failures -eq 0 ] || exit 1
echo "$(basename "$zip"): $(tr '\n' ' ' <<<"$entries"); its checksum verifies"
