#!/usr/bin/env bash
# One Kivra Tools at a time, tried with real processes on an X server with a window
# manager (openbox) and a session bus: a second start brings the first window to the
# front and ends; a second start waits on a first that does not answer (stopped) and
# ends once it does, or takes over when it is killed meanwhile; without a session bus,
# or with one that never answers, every start opens its window.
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
"$tools" >/dev/null 2>&1 & first=$!; pids+=("$first")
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

# Minimised, the first window comes back: mapped, shown, and given the focus.
tools_window=$(xdotool search --onlyvisible --name '^Kivra Tools$' | head -n 1)
xdotool windowminimize --sync "$tools_window" || fail "the tools window could not be minimised"
timeout 20 "$tools" >/dev/null 2>&1 || fail "the second start ended with status $? on a minimised first"
shown() { xprop -id "$tools_window" WM_STATE 2>/dev/null | grep -q 'window state: Normal'; }
until_true shown || fail "a minimised first window stayed minimised: $(xprop -id "$tools_window" _NET_WM_STATE WM_STATE)"
until_true active_is "Kivra Tools" || fail "the first window, brought back, did not get the focus"
echo "a second start brought a minimised first window back"

# The name's owner on the bus, as a process id.
owner_pid() {
    local owner
    owner=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetNameOwner string:org.example.kivra.tools 2>/dev/null | tr -d ' ') || return 1
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$owner" 2>/dev/null | awk '{ print $NF }'
}
owned_by() { [ "$(owner_pid)" = "$1" ]; }
one_tools_window_shown() { [ "$(windows_named 'Kivra Tools')" -eq 1 ]; }
ended() { ! kill -0 "$1" 2>/dev/null; }

# A first start that does not answer (stopped): a second waits, opens no window beside
# it, and ends once the first answers again.
kill -STOP "$first"
"$tools" >/dev/null 2>&1 & second=$!; pids+=("$second")
sleep 6 # longer than any one wait for an answer
ended "$second" && fail "the second start ended while the first could not answer"
[ "$(windows_named 'Kivra Tools')" -eq 1 ] || fail "a second tools window opened beside a stopped first"
kill -CONT "$first"
until_true ended "$second" || fail "the second start did not end once the first answered"
wait "$second" || fail "the second start ended with status $? once the first answered"
[ "$(windows_named 'Kivra Tools')" -eq 1 ] || fail "two tools windows after the first answered"
owned_by "$first" || fail "the first start no longer holds the name"
echo "a second start waited on a stopped first and ended once it answered"

# Killed while a second one waits: the second takes the name and opens its window.
kill -STOP "$first"
"$tools" >/dev/null 2>&1 & second=$!; pids+=("$second")
sleep 2
kill -KILL "$first"
until_true owned_by "$second" || fail "the waiting start did not take the name from a killed first"
until_true one_tools_window_shown || fail "the waiting start showed no window: $(windows_named 'Kivra Tools') shown"
ended "$second" && fail "the waiting start ended"
echo "a second start took over from a first killed while it waited"
first=$second

# Without a session bus: a start of its own, as before.
DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus "$tools" >/dev/null 2>&1 & pids+=($!)
until_true two_tools_windows || fail "without a session bus no window opened"

# A session bus that takes the connection and never answers (its daemon stopped): a
# start says so and opens its window as without a bus, rather than waiting for good.
said=$(mktemp)
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$said" 4>"$said.pid" </dev/null >/dev/null 2>&1 \
    || fail "no second session bus"
deaf_address=$(cat "$said") deaf_pid=$(cat "$said.pid")
pids+=("$deaf_pid")
kill -STOP "$deaf_pid"
three_tools_windows() { [ "$(windows_named 'Kivra Tools')" -eq 3 ]; }
started=$(date +%s%N)
DBUS_SESSION_BUS_ADDRESS=$deaf_address "$tools" >/dev/null 2>"$said" & pids+=($!)
until_true three_tools_windows || fail "with a session bus that never answers no window opened within 10 s"
took=$(( ($(date +%s%N) - started) / 1000000 ))
grep -q "the session bus .* did not answer within 2 s: starting without it" "$said" \
    || fail "the start did not say the bus did not answer: $(cat "$said")"
kill -CONT "$deaf_pid"
rm -f "$said" "$said.pid"
echo "with a session bus that never answers, a start opened its window in $took ms"
echo "1 passed, 0 failed"
