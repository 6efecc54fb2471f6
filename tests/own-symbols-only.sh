#!/usr/bin/env bash
# Fails when an object file defines a global or weak symbol outside the names given:
# the file built for AVX2 must not hand the linker a copy of any inline function that
# the rest of the program, built for every processor, would then call.
#   tests/own-symbols-only.sh OBJECT EXTENDED-REGEX
set -euo pipefail
object=$1 allowed=$2
symbols=$(nm -C --defined-only "$object" | awk '$2 ~ /^[A-Z]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }')
[ -n "$symbols" ] || { echo "no symbols in $object" >&2; exit 1; }
foreign=$(grep -v -E "$allowed" <<<"$symbols" || true)
if [ -n "$foreign" ]; then
    echo "defined in $object beside its own:" >&2
    echo "$foreign" >&2
    exit 1
fi
echo "$(wc -l <<<"$symbols") symbols, all its own"
