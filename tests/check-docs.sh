#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every name the user and developer documents give in backticks is there: a path or a
# file in the tree (from the top, beside the document, or as the end of a path the tree
# holds, `*` or a <placeholder> standing for any part of a name), a command of
# ./kivra-dev, a variable something reads, an identifier (a function, class, test
# entry) in the code, anything else word for word in a file of the tree that is not a
# document. The few names of things outside the tree (system commands, paths on the
# user's machine, what the build makes) are in the table below, each with what it is.
# Code blocks are examples and are not read.
#   tests/check-docs.sh [DOCUMENT...]   README.md, CONTRIBUTING.md and docs/*.md by default
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
documents=()
for document in "$@"; do documents+=("$(cd "$(dirname "$document")" && pwd)/$(basename "$document")"); done
cd "$root"
[ ${#documents[@]} -gt 0 ] || documents=(README.md CONTRIBUTING.md docs/*.md)

# The names outside the tree, each with what it is; a command stands for itself with
# any words after it, and `*` for any part of a path.
outside() {
    cat <<'EOF'
apt-get                | command    | Debian's apt
cmake                  | command    | CMake
ctest                  | command    | CMake's test driver
git                    | command    | git
wmctrl                 | command    | the window managers' remote, Debian's package wmctrl
echo                   | command    | the shell's
wixl                   | command    | msitools' MSI maker, which the build does not use
origin/main            | ref        | git's main of the clone a clone was made from
Xft.dpi                | setting    | X resources: a display's dots per inch
--scale=2              | option     | weston's scale of its output
windowsvista           | style      | Qt's style plugin on Windows (qwindowsvistastyle.dll)
_data                  | convention | the end of the name of a Qt Test data function
C:\Program Files\Kivra | path       | where the Windows setup installs the programs
~/.cache/kivra         | path       | the cache of Qt for Windows and other releases' chroots
~/.cache/kivra/*       | path       | one folder in it each
looks-failures/        | made       | by a failed picture test, in its build folder
build/*                | made       | by ./kivra-dev run and its other commands
build-*/*              | made       | by ./kivra-dev's other commands, one folder each
EOF
}

failed=0 passed=0
fail() { # <where> <name> <why>
    echo "FAIL: $1: \`$2\` $3"
    failed=$((failed + 1))
}

# The tree's files, and whether those that are no document hold a text.
mapfile -t tree < <(git ls-files)
in_sources() { git grep -q "$@" -- ':!*.md'; }

is_outside() {
    local name kind
    while IFS='|' read -r name kind _; do
        name=${name%"${name##*[! ]}"} kind=${kind// /}
        [ "$1" = "$name" ] && return 0
        [ "$kind" = command ] && [ "${1%% *}" = "$name" ] && return 0
        # shellcheck disable=SC2053 # a pattern on the right: build/* stands for any path under it
        [[ "$name" == *'*' && "$1" == $name ]] && return 0
    done < <(outside)
    return 1
}

# A path of the tree from the top or beside the document (a file, or a folder that
# holds one), or the end of a path the tree holds.
in_tree() { # <path> <document's folder>
    local path=${1#./} folder=$2 candidate pattern
    path=${path%/}
    # What stands in <angle brackets> may be any name (tests/reference/<release>/).
    while [[ "$path" =~ ^(.*)\<[^\>]*\>(.*)$ ]]; do path="${BASH_REMATCH[1]}*${BASH_REMATCH[2]}"; done
    [ -n "$path" ] || return 1
    for candidate in "$path" "$(realpath -m --relative-to=. "$folder/$path")"; do
        printf '%s\n' "${tree[@]}" | grep -qxF -e "$candidate" && return 0
        printf '%s\n' "${tree[@]}" | grep -qF -e "$candidate/" && return 0
    done
    # A program that the folder's CMakeLists.txt builds (bench/bench_core).
    [ -f "$(dirname "$path")/CMakeLists.txt" ] \
        && grep -q "^add_executable($(basename "$path") " "$(dirname "$path")/CMakeLists.txt" && return 0
    # shellcheck disable=SC2016 # the $ is the regular expression's, escaped by sed
    pattern="(^|/)$(sed 's/[.+^$(){}|[\]/\\&/g; s/\*/[^\/]*/g' <<<"$path")(/|$)"
    printf '%s\n' "${tree[@]}" | grep -Eq "$pattern"
}

commands=$(./kivra-dev help 2>&1 || true)

check() { # <where> <document's folder> <name>
    local where=$1 folder=$2 name=$3 first rest word
    if is_outside "$name"; then
        passed=$((passed + 1))
        return
    fi
    first=${name%% *}
    rest=${name#"$first"}
    if [ "$first" = ./kivra-dev ]; then
        word=${rest# }
        word=${word%% *}
        # A command begins a line of the help's table.
        if [ -n "$word" ] && ! grep -Eq "^[[:space:]]*${word}([[:space:]]|$)" <<<"$commands"; then
            fail "$where" "$name" "is no command that ./kivra-dev help gives"
            return
        fi
    elif [[ "$first" =~ ^[A-Z][A-Z0-9_]*= ]]; then
        # A setting for the command that follows.
        if ! in_sources -wF "${first%%=*}"; then
            fail "$where" "$name" "sets a variable that nothing in the tree reads"
            return
        fi
    elif [[ "$name" == *://* ]]; then
        # An address: its scheme and host as the code gives them.
        word=${name//\"/}
        if ! in_sources -F -- "${word#*://}" || ! in_sources -F -- "${word%%://*}://"; then
            fail "$where" "$name" "is an address that no file of the tree gives"
            return
        fi
    elif [[ "$first" == /* ]]; then
        # A path on the machine the programs run on: as the tree gives it.
        in_sources -F -- "$first" || {
            fail "$where" "$name" "is a path that no file of the tree gives"
            return
        }
    elif [[ "$first" == */* || "$first" =~ \.(h|cpp|sh|py|txt|cmake|json|md)$ ]]; then
        # A file or folder, and the words given to a script: each a path, or a word
        # that one of the scripts named takes.
        local scripts=() words=() alternatives
        for word in $name; do
            if [[ "$word" == */* || "$word" =~ \.(h|cpp|sh|py)$ ]]; then
                is_outside "$word" || in_tree "$word" "$folder" || {
                    fail "$where" "$name" "names $word, no path in the tree"
                    return
                }
                [ -f "${word#./}" ] && scripts+=("${word#./}")
            else
                IFS='|' read -ra alternatives <<<"$word"
                words+=("${alternatives[@]}")
            fi
        done
        for word in "${words[@]}"; do
            if [ ${#scripts[@]} -eq 0 ] || ! grep -qwF -- "$word" "${scripts[@]}"; then
                fail "$where" "$name" "gives a script a word it does not take: $word"
                return
            fi
        done
    elif [[ "$name" =~ ^[A-Za-z_][A-Za-z0-9_]*\*$ ]]; then
        # Names that begin alike (tools_window_stays_*): the code makes them from that.
        in_sources -F -- "${name%\*}" || {
            fail "$where" "$name" "begins no name in the tree"
            return
        }
    elif [[ "$name" =~ ^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*(\(.*\))?$ ]]; then
        # An identifier, or a call: each name in it is a word of the code.
        while read -r word; do
            in_sources -wF -- "$word" || {
                fail "$where" "$name" "names $word, which no file of the tree has"
                return
            }
        done < <(grep -oE '[A-Za-z_][A-Za-z0-9_]*' <<<"$name")
    elif ! in_sources -F -- "$name"; then
        fail "$where" "$name" "is in no file of the tree, nor outside it in this check's table"
        return
    fi
    passed=$((passed + 1))
}

# Each name in backticks outside code blocks, as "document:line<TAB>name", a name that
# runs over a line break read as one line.
names() {
    perl -0777 -ne '
        my $text = $_;
        $text =~ s/^```.*?^```[^\n]*$/ my $b = $&; $b =~ s![^\n]!!g; $b /gmse;
        while ($text =~ /`([^`]+)`/g) {
            my ($name, $at) = ($1, $-[0]);
            my $line = 1 + (substr($text, 0, $at) =~ tr/\n//);
            $name =~ s/\s*\n\s*/ /g;
            print "$ARGV:$line\t$name\n";
        }' "$@"
}

while IFS=$'\t' read -r where name; do
    document=${where%:*}
    check "${where#"$root"/}" "$(dirname "$document")" "$name"
done < <(names "${documents[@]}")
echo "$passed passed, $failed failed (names in backticks in ${#documents[@]} documents)"
[ "$failed" -eq 0 ]
