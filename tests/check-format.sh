#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The C++ lines a change touches, laid out as .clang-format says: those that differ
# from KIVRA_FORMAT_BASE (the commit before the last one when unset), the working tree
# included. Lines the change leaves alone are not asked to move. Any finding fails,
# with the diff that would mend it.
#   tests/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
base=${KIVRA_FORMAT_BASE:-HEAD~1}
if ! git rev-parse --verify --quiet "$base^{commit}" >/dev/null; then
    # A clone of one commit has nothing before it: every line is the change's.
    base=$(git hash-object -t tree /dev/null)
fi
out=$(git clang-format-14 --diff --extensions cpp,h "$base" -- . 2>&1) || {
    echo "FAIL: git clang-format-14 did not run: $out"
    exit 1
}
if grep -q '^diff --git' <<<"$out"; then
    echo "FAIL: lines changed since $base are not laid out as .clang-format says; the fix:"
    echo "$out"
    exit 1
fi
echo "the lines changed since $base are laid out as .clang-format says"
echo "1 passed, 0 failed"
