#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ShellCheck over every shell script the project keeps: the files named *.sh and those
# whose first line starts a shell, each with the files it sources. Any finding fails.
#   tests/check-scripts.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts=()
while IFS= read -r -d '' file; do
    case "$file" in
    *.sh) scripts+=("$file") ;;
    *)
        first=
        IFS= read -r first <"$file" 2>/dev/null || true
        [[ "$first" =~ ^\#!.*(/|env\ )(ba)?sh(\ |$) ]] && scripts+=("$file")
        ;;
    esac
done < <(git ls-files -z)
[ ${#scripts[@]} -gt 0 ] || { echo "FAIL: no scripts found"; exit 1; }
shellcheck --external-sources --source-path=SCRIPTDIR "${scripts[@]}"
echo "${#scripts[@]} scripts, no findings"
echo "1 passed, 0 failed"
