#!/usr/bin/env bash
# The tools window stays where it opened under a window manager (openbox) that moves
# it at a program's request: it goes back once the move has ended, and a maximise
# request leaves its place and size as they were.
#   xvfb-run -a tests/snap-back.sh TOOLS
set -uo pipefail
tools=$1
export QT_QPA_PLATFORM=xcb
fail() { echo "FAIL: $*" >&2; exit 1; }
pids=()
trap 'kill "${pids[@]}" 2>/dev/null' EXIT
openbox >/dev/null 2>&1 & pids+=($!)
sleep 1
"$tools" >/dev/null 2>&1 & pids+=($!)
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Kivra Tools$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "the tools window never came up"
sleep 1 # placed by the window manager
place() { xdotool getwindowgeometry "$window" | sed -n 's/ *Position: \([0-9]*,[0-9]*\).*/\1/p'; }
size() { xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: \([0-9x]*\).*/\1/p'; }
home=$(place)
wmctrl -i -r "$window" -e 0,5,5,-1,-1
sleep 1.5
[ "$(place)" = "$home" ] || fail "moved at a program's request: at $(place), opened at $home"
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
sleep 1.5
[ "$(place)" = "$home" ] && [ "$(size)" = 820x424 ] || fail "maximised: at $(place), $(size)"
echo "back at $home after a move request and a maximise request"
echo "1 passed, 0 failed"
