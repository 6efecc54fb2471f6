#!/usr/bin/env bash
# The tools window stays where it opened under an X11 window manager: it goes back
# once a move has ended, and a maximise or full-screen request leaves its place and
# size as they were. Prints what the window manager offers and does, one line.
#   xvfb-run -a tests/snap-back.sh TOOLS WINDOW-MANAGER [ARGUMENTS...]
# Exits 77 (skipped) when the window manager is not installed.
set -uo pipefail
tools=$1
shift
command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed"; exit 77; }
export QT_QPA_PLATFORM=xcb
fail() { echo "FAIL ($wm): $*"; exit 1; }
wm=$(basename "$1")
pids=()
trap 'kill -KILL "${pids[@]}" 2>/dev/null' EXIT
# A session bus of its own, as desktop window managers expect (Xfce keeps its settings
# there). Its daemon and what it starts write nowhere, so none holds this script's
# output open after it ends.
bus=$(mktemp)
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$bus" 4>"$bus.pid" </dev/null >/dev/null 2>&1 \
    || fail "no session bus"
DBUS_SESSION_BUS_ADDRESS=$(cat "$bus") && export DBUS_SESSION_BUS_ADDRESS
pids+=("$(cat "$bus.pid")")
rm -f "$bus" "$bus.pid"
"$@" >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 100); do
    wmctrl -m >/dev/null 2>&1 && break
    sleep 0.1
done
wmctrl -m >/dev/null 2>&1 || fail "the window manager never came up"
sleep 1
"$tools" >/dev/null 2>&1 & pids+=($!)
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Kivra Tools$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "the tools window never came up"
sleep 1.5 # placed by the window manager
place() { xdotool getwindowgeometry "$window" | sed -n 's/ *Position: \([0-9]*,[0-9]*\).*/\1/p'; }
size() { xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: \([0-9x]*\).*/\1/p'; }
offers=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed 's/.*= //; s/_NET_WM_ACTION_//g; s/,//g')
home=$(place)
wmctrl -i -r "$window" -e 0,5,5,-1,-1
sleep 1.5
[ "$(place)" = "$home" ] || fail "moved at a program's request: at $(place), opened at $home"
# A drag on the title bar, where the window manager lets one start.
x=${home%,*} y=${home#*,}
xdotool mousemove $((x + 300)) $((y - 8)) mousedown 1 mousemove $((x + 340)) $((y + 30)) \
    mousemove $((x + 400)) $((y + 90)) mouseup 1
sleep 1.5
[ "$(place)" = "$home" ] || fail "dragged: at $(place), opened at $home"
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
sleep 1.5
[ "$(place)" = "$home" ] && [ "$(size)" = 820x424 ] || fail "maximised: at $(place), $(size)"
wmctrl -i -r "$window" -b add,fullscreen
sleep 1.5
[ "$(place)" = "$home" ] && [ "$(size)" = 820x424 ] || fail "full screen: at $(place), $(size)"
echo "$wm: opened at $home; offers ${offers:-nothing listed}; back at $home after a move request, a title-bar drag, a maximise and a full-screen request"
echo "1 passed, 0 failed"
