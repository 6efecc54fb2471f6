#!/usr/bin/env bash
# Prints the path of Wine's loader for 64-bit programs: wine64 up to Debian 13, the
# one wine loader for both since.
set -euo pipefail
for loader in /usr/lib/wine/wine64 /usr/lib/wine/wine /usr/bin/wine; do
    [ -x "$loader" ] && { echo "$loader"; exit 0; }
done
echo "$0: Wine is not installed" >&2
exit 1
