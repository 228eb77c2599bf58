#!/usr/bin/env bash
# Checks the built Tavrinel.asi as a player gets it, from its import and export tables
# (objdump -p) and its bytes: it imports only Windows system DLLs and the host's eight
# operations, exports nothing, is stripped and at most 64 KiB, and carries a version
# resource with the licence's copyright line. Also checks that the stand-in host exports,
# by name, exactly those eight.
#
#   check-dll.sh OBJDUMP TAVRINEL_ASI STAND_IN_SCRIPTHOOKRDR2_DLL VERSION COPYRIGHT
set -euo pipefail

[ $# -eq 5 ] || { echo "usage: $0 OBJDUMP TAVRINEL_ASI STAND_IN_DLL VERSION COPYRIGHT" >&2; exit 2; }
objdump=$1
plugin=$2
standIn=$3
version=$4
copyright=$5

# What a player can rely on: the plug-in fits in 64 KiB.
readonly MAX_SIZE=65536
# System DLLs that every Windows has; anything else would have to be shipped beside it.
readonly SYSTEM_DLLS="kernel32.dll msvcrt.dll"
readonly HOST_DLL="ScriptHookRDR2.dll"
# The eight host operations, under the names the real host exports them by.
readonly HOST_NAMES="?keyboardHandlerRegister@@YAXP6AXKGEHHHH@Z@Z
?keyboardHandlerUnregister@@YAXP6AXKGEHHHH@Z@Z
?nativeCall@@YAPEA_KXZ
?nativeInit@@YAX_K@Z
?nativePush64@@YAX_K@Z
?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z
?scriptUnregister@@YAXPEAUHINSTANCE__@@@Z
?scriptWait@@YAXK@Z"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The names a DLL imports from one DLL, sorted: the member lines of its import table.
imports_from() {
    awk -v dll="$2" '
        /DLL Name:/ { inside = ($3 == dll); next }
        inside && /^\t[0-9a-f]+\t/ { print $3 }' <<<"$1" | LC_ALL=C sort
}

# The named exports of a DLL, sorted.
named_exports() {
    awk '
        /^\[Ordinal\/Name Pointer\] Table/ { inside = 1; next }
        inside && /^\t\[/ { print $NF; next }
        inside { inside = 0 }' <<<"$1" | LC_ALL=C sort
}

dump=$("$objdump" -p "$plugin")

# Imports: system DLLs and the host, never the mingw-w64 runtime DLLs.
dlls=$(sed -n 's/^\tDLL Name: //p' <<<"$dump")
for dll in $dlls; do
    lower=${dll,,}
    case " $SYSTEM_DLLS ${HOST_DLL,,} " in
        *" $lower "*) ;;
        *) fail "imports from $dll, which is not a Windows system DLL nor the host" ;;
    esac
done
grep -qx "$HOST_DLL" <<<"$dlls" || fail "does not import from $HOST_DLL"
hostImports=$(imports_from "$dump" "$HOST_DLL")
if [ "$hostImports" != "$HOST_NAMES" ]; then
    fail "imports from $HOST_DLL differ from the eight host operations:"
    diff <(echo "$HOST_NAMES") <(echo "$hostImports") || true
fi

# Exports: none. (ld leaves an empty export directory in every DLL it links.)
counts=$(awk '/^Number in:/ { n = 2; next } n-- > 0 { print $NF }' <<<"$dump")
[ "$(tr -d '0\n' <<<"$counts")" = "" ] || fail "exports entries: $(tr '\n' ' ' <<<"$counts")"
[ -z "$(named_exports "$dump")" ] || fail "exports names: $(named_exports "$dump")"

# Stripped, and small.
grep -q $'^\tsymbols stripped' <<<"$dump" || fail "is not stripped"
size=$(stat -c %s "$plugin")
[ "$size" -le $MAX_SIZE ] || fail "is $size bytes, more than $MAX_SIZE"

# The version resource (type 16) with the product's name and version. Its strings are
# UTF-16: without the zero bytes they read as ASCII, each key followed by its value.
grep -q 'Entry: ID: 0x000010,' <<<"$dump" || fail "has no version resource"
text=$(tr -d '\000' <"$plugin" | tr -c '[:print:]' '\n')
for entry in "ProductNameTavrinel" "ProductVersion$version" "FileVersion$version" \
    "OriginalFilenameTavrinel.asi" "FileDescriptionSlow-motion" "LegalCopyright$copyright"; do
    grep -q "^$entry" <<<"$text" || fail "its version resource lacks $entry"
done

# The stand-in host: by name, exactly the eight operations.
standInExports=$(named_exports "$("$objdump" -p "$standIn")")
if [ "$standInExports" != "$HOST_NAMES" ]; then
    fail "the stand-in $HOST_DLL's named exports differ from the eight host operations:"
    diff <(echo "$HOST_NAMES") <(echo "$standInExports") || true
fi

if [ $failures -gt 0 ]; then
    echo "$plugin: $failures checks failed"
    exit 1
fi
echo "$plugin: $size bytes; imports $(tr '\n' ' ' <<<"$dlls")(the host's eight operations);" \
    "no exports; stripped; version resource $version"
