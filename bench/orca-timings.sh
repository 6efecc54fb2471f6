#!/usr/bin/env bash
# How long Orca takes to speak with long lists: from the window's start to Orca's
# first word of the results list (the focus), from Tab into "Your numbers" to its
# name, and from closing the Clear List question to Orca's word of the button the
# focus returns to; each with COUNT tickets and with 100, in one run, read from
# Orca's own debug log.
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

echo "| tickets | start to the results list spoken (s) | Tab into Your numbers to its name (s) | message box closed to the focus spoken (s) |"
echo "|---|---|---|---|"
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
    echo "| $tickets | $start | $entering | $closing |"
    kill "$app" 2>/dev/null; wait "$app" 2>/dev/null
done
