#!/usr/bin/env bash
# What Orca, the GNOME desktop's screen reader, says while both windows are driven
# with real keys on an X server: read from Orca's own debug log, with a speech
# output that makes no sound (no sound device needed).
#   xvfb-run -a tests/with-a11y-bus.sh tests/orca.sh TOOLS CHECKER
# Exits 77 (skipped) when Orca is not installed. KIVRA_ORCA_LOG=FILE keeps Orca's log.
set -uo pipefail
tools=$1 checker=$2
command -v orca >/dev/null || { echo "SKIP: orca is not installed"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
run=$(mktemp -d)
pids=()
trap 'disown -a; kill -KILL "${pids[@]}" 2>/dev/null; pkill -KILL -f "$run" 2>/dev/null
      [ -n "${KIVRA_ORCA_LOG:-}" ] && cp "$run/orca.log" "$KIVRA_ORCA_LOG"; rm -rf "$run"' EXIT
export XDG_RUNTIME_DIR=$run/runtime HOME=$run/home
mkdir -p -m 700 "$XDG_RUNTIME_DIR" && mkdir -p "$HOME/.config/speech-dispatcher/modules"
# Speech goes through speech-dispatcher, as on a desktop, to a module that plays nothing.
cp "$here/orca/speechd.conf" "$HOME/.config/speech-dispatcher/"
cp "$here/orca/modules/silent.conf" "$HOME/.config/speech-dispatcher/modules/"
mkdir -p "$HOME/.local/share/orca" && cp "$here/orca/orca-customizations.py" "$HOME/.local/share/orca/"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
log=$run/orca.log
failures=0 passes=0

# Each utterance, as Orca logs it (SPEECH OUTPUT: 'words.'{voice}, or 'key ' {voice}),
# on one line: an utterance with a line break in it goes on over the next log lines.
spoken() {
    awk '/SPEECH OUTPUT: \x27/ { sub(/.*SPEECH OUTPUT: \x27/, ""); text = $0; open = 1 }
         !/SPEECH OUTPUT: / && open { sub(/^ +/, ""); text = text " " $0 }
         open && /\x27 ?\{/ { sub(/\x27 ?\{.*/, "", text); sub(/ $/, "", text); print text; open = 0 }' \
        "$log" 2>/dev/null
}
mark() { mark_at=$(spoken | wc -l); }
since_mark() { spoken | tail -n +$((mark_at + 1)); }
# Waits up to $2 seconds for Orca to say something that contains $1 after the mark.
hears() {
    local end=$((SECONDS + ${2:-10}))
    while [ $SECONDS -le $end ]; do
        since_mark | grep -qF -- "$1" && return 0
        sleep 0.2
    done
    return 1
}
check() { # name, expected words, seconds
    if hears "$2" "${3:-10}"; then
        passes=$((passes + 1)); echo "PASS: $1"
    else
        failures=$((failures + 1)); echo "FAIL: $1: Orca never said \"$2\"; it said:"
        since_mark | sed 's/^/    /'
    fi
}
keys() { for k in "$@"; do xdotool key --clearmodifiers "$k"; sleep 0.15; done; }
window_of() {
    local w=
    for _ in $(seq 100); do
        w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}

openbox >/dev/null 2>&1 & pids+=($!)
orca --debug-file="$log" >/dev/null 2>&1 & pids+=($!)
mark_at=0
hears "Screen reader on" 30 || { echo "FAIL: Orca did not start"; exit 1; }

# Presses Tab (or the key given as $2) until Orca says $1 as a whole utterance, at most
# 40 times; after each press it waits for Orca to speak of the new focus first.
tab_to() {
    local key=${2:-Tab} end
    for _ in $(seq 40); do
        mark; keys "$key"
        end=$((SECONDS + 8))
        while [ $SECONDS -le $end ] && ! since_mark | grep -qvxE 'tab|left shift'; do sleep 0.1; done
        sleep 0.3
        since_mark | grep -qxF -- "$1" && return 0
    done
    echo "FAIL: $key never reached \"$1\""; failures=$((failures + 1)); return 1
}

# The tools window: the focus starts on the results list.
mark
"$tools" >/dev/null 2>&1 & tools_pid=$!; pids+=($tools_pid)
window_of "Kivra Tools" >/dev/null || { echo "FAIL: the tools window never came up"; exit 1; }
check "the results list is the list of winning tickets, and empty" "Winning tickets" 10
check "an empty list says so" "empty"

# Add the ticket in "Your numbers" (the numbers 2 3 4 6 1 5) twice.
tab_to "Add push button."
mark; keys Return
check "Add tells the ticket's place" "ticket 1 added"
mark; keys Return
check "Add tells the ticket's place again" "ticket 2 added"
tab_to "Manual Check push button."
mark; keys Return
check "Manual Check tells the ticket and its result" "Ticket 1 of 2, 2 3 4 6 1 5: 6 numbers right"
tab_to "Auto Check push button."
mark; keys Return
check "Auto Check tells how many were checked and won" "1 ticket checked, 1 won"
tab_to "Manual Check push button."
mark; keys Return
check "Manual Check past the end" "no more tickets"
tab_to "Your numbers."
mark; keys Up
check "a line of the list with its position" "line 1 of 2"

# The link, with F6, and back.
mark; keys F6
check "the link" "link"
keys F6

# Clear List asks first; Yes clears.
tab_to "Clear List push button."
mark; keys Return
check "the Clear List question" "Are you sure you want clear the list box? This  can not be reversed"
tab_to "Yes push button." shift+Tab
mark; keys Return
check "Clear List's outcome" "list cleared"

# Ctrl+Left and Ctrl+Right in a number box leave the program answering.
tab_to "This weeks numbers, 1 of 6 text."
keys ctrl+Left ctrl+Right ctrl+Left
mark; keys Tab
check "the program still answers after Ctrl+Left and Ctrl+Right" "This weeks numbers, 2 of 6" 10
kill "$tools_pid" 2>/dev/null

# The checker: Auto Check on its examples.
mark
"$checker" >/dev/null 2>&1 & pids+=($!)
window_of "Kivra Checker" >/dev/null || { echo "FAIL: the checker window never came up"; exit 1; }
check "the checker opens on a named control" "Current Number" 10
tab_to "Auto Check push button."
mark; keys Return
check "the checker's Auto Check tells how many were checked and won" "checked," 5

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
