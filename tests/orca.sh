#!/usr/bin/env bash
# What Orca, the GNOME desktop's screen reader, says while both windows are driven
# with real keys on an X server: read from Orca's own debug log, with a speech
# output that makes no sound (no sound device needed).
#   xvfb-run -a tests/with-a11y-bus.sh tests/orca.sh TOOLS CHECKER LONG_LISTS
# Exits 77 (skipped) when Orca is not installed or another screen reader listens, and
# fails once past its deadline (KIVRA_ORCA_DEADLINE, 240 s). KIVRA_ORCA_LOG=FILE keeps
# Orca's log.
set -uo pipefail
tools=$1 checker=$2 long_lists=$3
command -v orca >/dev/null || { echo "SKIP: orca is not installed"; exit 77; }
# The whole run takes about two minutes (123 s measured); one that has not ended in four has gone wrong.
orca_deadline=${KIVRA_ORCA_DEADLINE:-240}
. "$(dirname "$0")/orca/session.sh"
start_orca

# The tools window: the focus starts on the results list.
mark
"$tools" >/dev/null 2>&1 & tools_pid=$!; pids+=("$tools_pid")
window_named "Kivra Tools" >/dev/null || { echo "FAIL: the tools window never came up"; exit 1; }
check "the results list is the list of winning tickets, and empty" "Winning tickets" 10
check "an empty list says so" "empty"

# Add the ticket in "Your numbers" (the numbers 2 3 4 6 1 5) twice.
tab_to "Add $button."
mark; keys Return
check "Add tells the ticket's place" "ticket 1 added"
mark; keys Return
check "Add tells the ticket's place again" "ticket 2 added"
tab_to "Manual Check $button."
mark; keys Return
check "Manual Check tells the ticket and its result" "Ticket 1 of 2, 2 3 4 6 1 5: 6 numbers right"
tab_to "Current Number read only text."
check "Current Number read whole, its text selected as Tab selects it" "2 3 4 6 1 5 selected."
# Word moves speak a word each, the first one included, as in any text: Ctrl+Right the
# word it moved over, Ctrl+Left the word it reached.
# Orca reckons a word move from the caret's place before it, so Home is heard first.
mark; keys Home
check_said "Home speaks the character it reached" "2"
mark; chord ctrl Right
check_said "the first Ctrl+Right after Home speaks the first word" "2"
mark; chord ctrl Right
check_said "the next Ctrl+Right speaks the next word" "3"
mark; chord ctrl Left
check_said "Ctrl+Left speaks the word it reached" "3"
mark; chord ctrl Left
check_said "Ctrl+Left back to the first word speaks it" "2"
tab_to "Auto Check $button."
mark; keys Return
check "Auto Check tells how many were checked and won" "1 ticket checked, 1 won"
tab_to "Manual Check $button."
mark; keys Return
check "Manual Check past the end" "no more tickets"
tab_to "$(list_reached "Your numbers")"
mark; keys Up
check "a line of the list with its position" "line 1 of 2"
check_times "the line's place said once" "[0-9]+ of [0-9]+" 1

# The link, with F6, and back: heard with its caption.
mark; keys F6
check "the link" "link"
check "the link's caption with it" "Visit the official South African Lottery Site:"
keys F6

# Orca's title command (Orca+Enter on the keypad) reads the window's title.
mark; chord Insert KP_Enter
check_said "the window's title" "Kivra Tools"

# A letter in a number box is refused, and said.
tab_to "This weeks numbers, 1 of 6 text."
mark; keys a
check "a letter in a number box" "error: no letters"
mark; keys Return
check "back in the box once the message is closed" "This weeks numbers, 1 of 6" 10

# Tab to the next box: the box and its value, which Tab selects, each said once, and
# nothing of the box left behind ("Text unselected." was said after every box).
mark; keys Tab
check "Tab to the next box" "This weeks numbers, 2 of 6 text."
check_times "Tab says nothing of the box it left" "unselected" 0
check_times "Tab says the value it selects once" "(^|[^n])selected" 1
# Two digits typed over the selection, then moves with and without Shift.
mark; keys 1 2
check_said "the second digit typed" "2"
mark; keys Home
check_said "Home speaks the first digit" "1"
mark; keys shift+End
check_said "Shift+End speaks the two digits it selects" "12"
check_said "and says they are selected" "selected"
mark; keys shift+Left
check_said "Shift+Left speaks the digit it lets go" "2"
check_said "and says it is no longer selected" "unselected"

# The generator's quick pick is told.
tab_to "Generate $button."
mark; keys Return
check "Generate tells the pick" "drawn: "

# Clear List asks first; No and Escape keep the list, Yes clears.
tab_to "Clear List $button."
mark; keys Return
check "the Clear List question" "Are you sure you want clear the list box? This  can not be reversed"
check "the question starts on No" "No $button"
mark; keys Return
check "No keeps the list" "list kept"
mark; keys Return
check "the question again" "Are you sure you want clear the list box?"
mark; keys Escape
check "Escape keeps the list" "list kept"
mark; keys Return
check "the question once more" "Are you sure you want clear the list box?"
tab_to "Yes $button." shift+Tab
mark; keys Return
check "Clear List's outcome" "list cleared"
tab_to "Remove $button."
mark; keys Return
check "Remove with no ticket selected says so" "no ticket selected"

# Ctrl+Left and Ctrl+Right in a number box leave the program answering.
tab_to "This weeks numbers, 1 of 6 text."
keys ctrl+Left ctrl+Right ctrl+Left
mark; keys Tab
check "the program still answers after Ctrl+Left and Ctrl+Right" "This weeks numbers, 2 of 6" 10
kill "$tools_pid" 2>/dev/null

# The checker: Auto Check on its examples.
mark
"$checker" >/dev/null 2>&1 & checker_pid=$!; pids+=("$checker_pid")
window_named "Kivra Checker" >/dev/null || { echo "FAIL: the checker window never came up"; exit 1; }
check "the checker opens on a named control" "Current Number" 10
tab_to "Auto Check $button."
mark; keys Return
check "the checker's Auto Check tells how many were checked and won" "checked," 5
# Its range warning, as a number is typed.
tab_to "This weeks numbers, 1 of 6 text."
mark; keys 5 0
check "a number above 49 is warned of" "error: no numbers bigger than 49"
mark; keys Return
check "back in the box once the warning is closed" "This weeks numbers, 1 of 6" 10

kill "$checker_pid" 2>/dev/null

# A hundred thousand tickets and as many results: each list's true count and each
# line's true place, each said once (Orca's own position speaking is on), within a
# second of the key.
mark
"$long_lists" 100000 >/dev/null 2>&1 & long_pid=$!; pids+=("$long_pid")
window_named "Kivra Tools" >/dev/null || { echo "FAIL: the long lists' window never came up"; exit 1; }
check "the long results list with its count" "100000 lines" 60
check_times "no other count of the results list" "[0-9]+ items" 0
tab_to "$(list_reached "Your numbers")"
check_times "the ticket list's count, once" "100000 lines" 1
check_times "no other count of the ticket list" "[0-9]+ items" 0
mark; keys End
check_quick "End reaches the last ticket, with its place" "line 100000 of 100000" 1
check_times "End says the place once" "[0-9]+ of [0-9]+" 1
mark; keys KP_Enter
check_quick "where am I says the last ticket's place" "line 100000 of 100000" 1
check_times "where am I says the place once" "[0-9]+ of [0-9]+" 1
mark; keys Home
check_quick "Home reaches the first ticket" "line 1 of 100000" 1
mark; keys Page_Down
check_quick "Page Down moves a page" "of 100000" 1
mark; keys Down
check_quick "Down moves a line" "of 100000" 1
# The ticket before the last, then Manual Check: the last one, which loses.
keys End; mark; keys Up
check_quick "Up from the end" "line 99999 of 100000" 1
tab_to "Manual Check $button."
mark; keys Return
check "a losing ticket is told" "Ticket 100000 of 100000, 32 26 3 4 44 49: no win"
# Remove takes the ticket just checked, and says so.
tab_to "Remove $button."
mark; keys Return
check_quick "Remove tells the ticket went" "ticket removed" 1
kill "$long_pid" 2>/dev/null; wait "$long_pid" 2>/dev/null

# Auto Check over a hundred thousand tickets, the results list empty before: the
# outcome is heard before Orca works through the new lines (it takes some 10 ms a
# line, and 128 are offered), and the list then tells its true count and places.
mark
"$long_lists" 100000 0 >/dev/null 2>&1 & pids+=($!)
window_named "Kivra Tools" >/dev/null || { echo "FAIL: the tickets' window never came up"; exit 1; }
check "the results list, empty" "empty" 60
tab_to "Auto Check $button."
sleep 1 # Orca done with the move
mark; logged=$(wc -l <"$log"); keys Return
check "Auto Check over 100,000 tickets tells how many were checked and won" "100000 tickets checked, 19244 won" 10
# From Orca's own log: the outcome spoken, and the first new line Orca took up, after
# the key; and the time from Orca's echo of the key to the outcome. Orca 43 logs the
# outcome as one utterance after "notification" and the list as [list | NAME]; Orca 48
# says "notification" on its own and logs the list as [list: 'NAME'].
sleep 2
read -r said line heard < <(tail -n +$((logged + 1)) "$log" | awk '
    function seconds(t) { split(t, p, ":"); return p[1] * 3600 + p[2] * 60 + p[3] }
    /SPEECH OUTPUT: \x27return/ && !key { key = seconds($1) }
    /SPEECH OUTPUT: \x27(notification )?100000 tickets checked/ && !said { said = NR; at = seconds($1) }
    /Dequeued object:children-changed:add (for )?\[list( \| |: \x27)Winning tickets/ && !line { line = NR }
    END { printf "%d %d %.3f\n", said, line, at - key }')
if [ "$said" -gt 0 ] && { [ "$line" -eq 0 ] || [ "$said" -lt "$line" ]; }; then
    passes=$((passes + 1)); echo "PASS: the outcome is spoken before Orca takes up the new lines (${heard} s after Orca's echo of the key)"
else
    failures=$((failures + 1))
    echo "FAIL: Orca took up the new lines before it spoke the outcome, ${heard} s after its echo of the key"
fi
tab_to "$(list_reached "Winning tickets")"
check_times "the results list's true count, once" "19244 lines" 1
check_times "no other count of the results list" "[0-9]+ items" 0
mark; keys Down
check "the first result with its true place" "line 1 of 19244"
check_times "its place said once" "[0-9]+ of [0-9]+" 1

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
