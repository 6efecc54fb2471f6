#!/usr/bin/env bash
# How long Orca takes to speak with long lists: from the window's start to Orca's
# first word of the results list (the focus), from Tab into "Your numbers" to its
# name, from closing the Clear List question to Orca's word of the button the focus
# returns to, and from Auto Check's key (the results list empty before) to its
# outcome; each with COUNT tickets and with 100, in one run, read from Orca's own
# debug log. Auto Check's time is also given against the one with 100 tickets, as a
# ratio, and against the bound of 0.2 s it is held to.
#   xvfb-run -a tests/with-a11y-bus.sh bench/orca-timings.sh LONG_LISTS [COUNT]   (LONG_LISTS: build/tests/long_lists)
set -uo pipefail
program=$1 count=${2:-100000}
command -v orca >/dev/null || { echo "orca is not installed"; exit 77; }
. "$(dirname "$0")/../tests/orca/session.sh"
start_orca

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }
# Seconds until Orca says $1 after the mark, at most $2.
until_heard() {
    local from=$1 words=$2
    hears "$words" "${3:-300}" || { echo "never"; return; }
    seconds "$from" "$(now)"
}

# Seconds from Orca's echo of the key to the outcome of Auto Check, in its log after
# line $1.
outcome_heard() {
    tail -n +$(($1 + 1)) "$log" | awk '
        function seconds(t) { split(t, p, ":"); return p[1] * 3600 + p[2] * 60 + p[3] }
        /SPEECH OUTPUT: \x27return/ && !key { key = seconds($1) }
        /SPEECH OUTPUT: \x27(notification )?[0-9]+ tickets? checked/ && !at { at = seconds($1) }
        END { if (key && at) printf "%.3f", at - key; else print "never" }'
}

echo "| tickets | start to the results list spoken (s) | Tab into Your numbers to its name (s) | message box closed to the focus spoken (s) | Auto Check to its outcome spoken (s) |"
echo "|---|---|---|---|---|"
declare -A checked
for tickets in 100 "$count"; do
    mark; from=$(now)
    "$program" "$tickets" >/dev/null 2>&1 & app=$!; pids+=("$app")
    start=$(until_heard "$from" "Winning tickets")
    tab_to "Add $button." >/dev/null
    mark; from=$(now); keys Tab
    entering=$(until_heard "$from" "Your numbers.")
    tab_to "Clear List $button." >/dev/null
    mark; keys Return
    hears "No $button." 300 >/dev/null
    mark; from=$(now); keys Escape
    closing=$(until_heard "$from" "Clear List $button.")
    kill "$app" 2>/dev/null; wait "$app" 2>/dev/null
    # Auto Check over the tickets, into an empty results list.
    mark
    "$program" "$tickets" 0 >/dev/null 2>&1 & app=$!; pids+=("$app")
    hears "Winning tickets" 300 >/dev/null
    tab_to "Auto Check $button." >/dev/null
    sleep 1
    mark; logged=$(wc -l <"$log"); keys Return
    hears "checked," 300 >/dev/null
    checked[$tickets]=$(outcome_heard "$logged")
    echo "| $tickets | $start | $entering | $closing | ${checked[$tickets]} |"
    kill "$app" 2>/dev/null; wait "$app" 2>/dev/null
done
if [ "${checked[$count]}" != never ] && [ "${checked[100]}" != never ]; then
    awk -v a="${checked[$count]}" -v b="${checked[100]}" -v n="$count" 'BEGIN {
        printf "Auto Check heard: %.3f s with %d tickets, %.3f s with 100: ratio %.2f; within 0.2 s: %s\n",
            a, n, b, a / b, a <= 0.2 ? "yes" : "NO" }'
fi
