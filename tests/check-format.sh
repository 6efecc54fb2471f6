#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The C++ lines a change touches, laid out as .clang-format says, commit by commit: each
# commit from where the change leaves main (KIVRA_FORMAT_BASE, else the merge base with
# origin/main or main) is held to the lines it changes against its parent, and the
# working tree to what it changes against HEAD. On main itself the change is its last
# commit. Lines the change leaves alone are not asked to move. Any finding fails, with
# the commit and the diff that would mend it.
#   tests/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
empty_tree=$(git hash-object -t tree /dev/null)

commit_or_nothing() { git rev-parse --verify --quiet "$1^{commit}" 2>/dev/null || true; }

if [ -n "${KIVRA_FORMAT_BASE:-}" ]; then
    base=$(commit_or_nothing "$KIVRA_FORMAT_BASE")
    [ -n "$base" ] || {
        echo "FAIL: KIVRA_FORMAT_BASE=$KIVRA_FORMAT_BASE names no commit"
        exit 1
    }
else
    base=
    for main in origin/main main; do
        [ -n "$(commit_or_nothing "$main")" ] || continue
        base=$(git merge-base HEAD "$main" 2>/dev/null) && break
    done
    # On main, or in a clone that has no main: the last commit is the change.
    if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
        base=$(commit_or_nothing HEAD~1)
    fi
    # A clone of one commit has nothing before it: every line is the change's.
    [ -n "$base" ] || base=$empty_tree
fi

failed=0 passed=0
check() { # <what> <git clang-format arguments...>
    local what=$1 out
    shift
    if ! out=$(git clang-format-14 --diff --extensions cpp,h "$@" -- . 2>&1); then
        # git clang-format exits 1 when it has a diff to give, with the diff on stdout.
        grep -q '^diff --git' <<<"$out" || {
            echo "FAIL: git clang-format-14 did not run on $what: $out"
            failed=$((failed + 1))
            return
        }
    fi
    if grep -q '^diff --git' <<<"$out"; then
        echo "FAIL: $what: the lines it changes are not laid out as .clang-format says; the fix:"
        echo "$out"
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
}

if [ "$base" = "$empty_tree" ]; then
    check "the working tree" "$base"
else
    while read -r commit; do
        parent=$(commit_or_nothing "$commit~1")
        check "$(git log -1 --format='%h "%s"' "$commit")" "${parent:-$empty_tree}" "$commit"
    done < <(git rev-list --reverse --no-merges "$base..HEAD")
    check "the working tree" HEAD
fi
echo "$passed passed, $failed failed (the commits after $(git rev-parse --short "$base" 2>/dev/null || echo "$base"), and the working tree)"
[ "$failed" -eq 0 ]
