#!/usr/bin/env bash
# One Kivra Tools at a time, tried with real processes on an X server with a window
# manager (openbox) and a session bus: a second start brings the first window to the
# front and ends; without a session bus every start opens its window.
#   tests/with-a11y-bus.sh xvfb-run -a tests/one-instance.sh TOOLS CHECKER
set -uo pipefail
tools=$1 checker=$2
export QT_QPA_PLATFORM=xcb
fail() { echo "FAIL: $*" >&2; exit 1; }
pids=()
trap 'kill "${pids[@]}" 2>/dev/null' EXIT
until_true() { # tries a command for up to 10 s
    for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
    return 1
}
owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.example.kivra.tools 2>/dev/null | grep -q 'boolean true'
}
active_is() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }
windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }
two_tools_windows() { [ "$(windows_named 'Kivra Tools')" -eq 2 ]; }

openbox >/dev/null 2>&1 & pids+=($!)
until_true xdotool getactivewindow >/dev/null 2>&1 || sleep 1
"$tools" >/dev/null 2>&1 & first=$!; pids+=($first)
until_true owned || fail "the first start does not hold org.example.kivra.tools"
until_true active_is "Kivra Tools" || fail "the first window never came up"
"$checker" >/dev/null 2>&1 & pids+=($!)
until_true active_is "Kivra Checker" || fail "another window did not take the front"

started=$(date +%s%N)
timeout 20 "$tools" >/dev/null 2>&1
status=$?
took=$(( ($(date +%s%N) - started) / 1000000 ))
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
kill -0 "$first" 2>/dev/null || fail "the first start is gone"
until_true active_is "Kivra Tools" || fail "the first window did not come to the front"
[ "$(windows_named 'Kivra Tools')" -eq 1 ] || fail "a second tools window opened"
echo "second start handed over and ended in $took ms"

# Without a session bus: a start of its own, as before.
DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus "$tools" >/dev/null 2>&1 & pids+=($!)
until_true two_tools_windows || fail "without a session bus no window opened"
echo "1 passed, 0 failed"
