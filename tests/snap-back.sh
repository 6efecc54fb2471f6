#!/usr/bin/env bash
# The tools window stays where and as it opened under an X11 window manager: after a
# program's move request, after title-bar drags that pause before the release (none,
# 0.3 s, 1 s) or in the middle, and after maximise, full-screen, shade and resize
# requests and a double click on its title bar, after 1, 4 and 8 drags in a row, and
# after 8 quick drags each straight after the window came back, shown and never rolled
# up; minimised, or on another workspace, it comes back with the focus when the program
# is started again (to the workspace on show). The same drags first move an ordinary
# window of the same size (CONTROL), so a drag that the window manager did not take as
# one cannot pass for a window that stayed.
#   tests/on-x-server.sh tests/snap-back.sh TOOLS CONTROL WINDOW-MANAGER [ARGUMENTS...]
# Exits 77 (skipped) when the window manager is not installed.
set -uo pipefail
tools=$1 control=$2
shift 2
command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed"; exit 77; }
export QT_QPA_PLATFORM=xcb
wm=$(basename "$1")
fail() { echo "FAIL ($wm): $*"; exit 1; }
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
export HOME=${TMPDIR:-/tmp}/snap-back-home.$$ # the window manager's settings, fresh
mkdir -p "$HOME" && trap 'kill -KILL "${pids[@]}" 2>/dev/null; rm -rf "$HOME"' EXIT
"$@" </dev/null >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 100); do
    wmctrl -m >/dev/null 2>&1 && break
    sleep 0.1
done
wmctrl -m >/dev/null 2>&1 || fail "the window manager never came up"
sleep 1

. "$(dirname "$0")/x11-helpers.sh"
# Where the window's own area is on the screen and how large, as the X server has it
# (the window manager's frame is around it).
place() { xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                                   END { print x "," y }'; }
size() { xwininfo -id "$1" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w "x" h }'; }
# The middle of the title bar: above the window's area, within the frame's top edge
# as the window manager reports it (left, right, top, bottom).
title_bar() {
    local extents top at
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$extents" ] || { echo "none"; return; }
    top=$(cut -d, -f3 <<<"$extents")
    at=$(place "$1")
    echo "$((${at%,*} + $(size "$1" | cut -dx -f1) / 2)),$((${at#*,} - top / 2))"
}
# A title-bar drag by 140,100 in two steps with the button held, then a pause before
# the release: "0", "0.3", "1", or "middle" for a pause between the steps.
drag() { # window pause
    local at x y pause=$2 middle=0
    at=$(title_bar "$1")
    [ "$at" != none ] || fail "no _NET_FRAME_EXTENTS on the window: the title bar cannot be found"
    x=${at%,*} y=${at#*,}
    [ "$pause" = middle ] && { middle=0.6; pause=0; }
    xdotool mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.1 mousemove $((x + 20)) $((y + 15)) sleep 0.05 \
        mousemove $((x + 70)) $((y + 50)) sleep "$middle" mousemove $((x + 140)) $((y + 100)) sleep "$pause" \
        mouseup 1
}
drags=(0 0.3 1 middle)
# A quick drag from a title-bar point: pressed and moved within some 50 ms, and held
# until released (quick_release) once the move is seen.
quick_drag() { # x,y
    local x=${1%,*} y=${1#*,}
    xdotool mousemove "$x" "$y" mousedown 1 sleep 0.02 mousemove $((x + 20)) $((y + 15)) sleep 0.02 \
        mousemove $((x + 140)) $((y + 100))
}
quick_release() { xdotool mouseup 1; }

# An ordinary window: each drag moves it.
"$control" >/dev/null 2>&1 & control_pid=$!; pids+=("$control_pid")
plain=$(window_named 'Control window') || fail "the control window never came up"
sleep 1.5
for pause in "${drags[@]}"; do
    before=$(place "$plain")
    drag "$plain" "$pause"
    sleep 1
    [ "$(place "$plain")" != "$before" ] || fail "a drag pausing $pause did not move an ordinary window: the drag is no drag here"
done
before=$(place "$plain")
quick_drag "$(title_bar "$plain")"
quick_release
sleep 1
[ "$(place "$plain")" != "$before" ] || fail "a quick drag did not move an ordinary window: the drag is no drag here"
kill "$control_pid"
sleep 0.5

"$tools" >/dev/null 2>&1 & pids+=($!)
window=$(window_named 'Kivra Tools') || fail "the tools window never came up"
sleep 1.5 # placed by the window manager
offers=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed 's/.*= //; s/_NET_WM_ACTION_//g; s/,//g')
home=$(place "$window")
opened=$(size "$window")
[ "$opened" = 820x424 ] || fail "opened at $opened"
wmctrl -i -r "$window" -e 0,5,5,-1,-1
sleep 1.5
[ "$(place "$window")" = "$home" ] || fail "moved at a program's request: at $(place "$window"), opened at $home"
# How a window stands: its place, size, whether it is shown, and whether it is rolled up.
state() {
    local shaded=
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SHADED && shaded=" shaded"
    echo "$(place "$1") $(size "$1") $(xwininfo -id "$1" | awk '/Map State/ { print $NF }')$shaded"
}
as_opened="$home 820x424 IsViewable"
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Right after something was done to the tools window: waits up to 0.3 s to see the
# window manager's change, then up to 3 s for the window to stand as it opened again,
# and notes how long after the change was seen it did (a look takes some 10 ms).
back() { # what was done
    local seen="" since
    since=$(now_ms)
    while [ $(($(now_ms) - since)) -lt 300 ]; do
        [ "$(state "$window")" != "$as_opened" ] && { seen=$(now_ms); break; }
    done
    [ -n "$seen" ] || { took+=("$1: no change seen"); return; }
    while [ $(($(now_ms) - seen)) -lt 3000 ]; do
        if [ "$(state "$window")" = "$as_opened" ]; then
            took+=("$1: back $(($(now_ms) - seen)) ms after the change")
            return
        fi
        sleep 0.005
    done
    fail "$1: $(state "$window"), opened as $as_opened"
}
took=()
for pause in "${drags[@]}"; do
    drag "$window" "$pause" && back "drag pausing $pause"
done
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz && back "maximise"
wmctrl -i -r "$window" -b add,fullscreen && back "full screen"
wmctrl -i -r "$window" -b add,shaded && back "shade"
wmctrl -i -r "$window" -e 0,-1,-1,1000,600 && back "resize to 1000x600"
at=$(title_bar "$window")
xdotool mousemove "${at%,*}" "${at#*,}" click --repeat 2 --delay 80 1 && back "title-bar double click"
# Quick drags one straight after another: each is undone, the last too, and the place
# the window opened at stays its home for a later move request.
for count in 1 4 8; do
    for _ in $(seq "$count"); do drag "$window" 0; done
    back "$count drags in a row"
    sleep 1.5
    [ "$(state "$window")" = "$as_opened" ] || fail "after $count drags in a row: $(state "$window"), opened as $as_opened"
done
# Eight quick drags, each straight after the window came back, all within the time in
# which a window manager's answer to the return would come: each is the user's, and
# undone within about 300 ms (a window manager's answers only are given pause).
at=$(title_bar "$window")
quick=()
for round in $(seq 8); do
    quick_drag "$at"
    since=$(now_ms) moved=yes
    while [ "$(state "$window")" = "$as_opened" ]; do
        [ $(($(now_ms) - since)) -lt 200 ] || { moved=; break; }
    done
    if [ -z "$moved" ]; then
        quick_release
        # A window manager that keeps to the hints moves the window on no drag at all.
        [ "$round" -eq 1 ] && [ "${#took[@]}" -gt 0 ] && [[ "${took[*]}" != *"drag pausing 0: back"* ]] && break
        fail "quick drag $round: the window did not move"
    fi
    quick_release
    released=$(now_ms)
    while [ "$(state "$window")" != "$as_opened" ]; do
        [ $(($(now_ms) - released)) -lt 400 ] \
            || fail "quick drag $round, straight after the last return: not back within 400 ms of the release" \
                "($(state "$window")); rounds before: ${quick[*]:-none}"
    done
    quick+=("$(($(now_ms) - released)) ms")
done
if [ ${#quick[@]} -eq 8 ]; then
    took+=("8 quick drags, each straight after the last return: back after the release in ${quick[*]}")
else
    took+=("8 quick drags: none moved the window, as no drag did")
fi
wmctrl -i -r "$window" -e 0,5,5,-1,-1 && back "a move request after the drags"
# Anything a late answer of the window manager's changed shows here.
sleep 1
[ "$(state "$window")" = "$as_opened" ] || fail "a moment later: $(state "$window"), opened as $as_opened"

# Minimised, the window comes back when the program is started again, and has the focus.
xdotool windowminimize --sync "$window" || fail "the tools window could not be minimised"
timeout 20 "$tools" >/dev/null 2>&1 || fail "the second start ended with status $?"
for _ in $(seq 100); do
    [ "$(state "$window")" = "$as_opened" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && break
    sleep 0.1
done
[ "$(state "$window")" = "$as_opened" ] || fail "a minimised window stayed so after a second start: $(state "$window")"
[ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] || fail "the window came back without the focus"
took+=("minimised, then started again: shown with the focus")

# On another workspace, the window comes to the one on show when the program is started
# again, with the focus; the workspace on show stays the same.
workspace() { wmctrl -d | awk '$2 == "*" { print $1 }'; }
on_workspace() { xprop -id "$1" _NET_WM_DESKTOP 2>/dev/null | sed -n 's/.* = //p'; }
[ "$(wmctrl -d | wc -l)" -ge 2 ] || wmctrl -n 2
for _ in $(seq 50); do [ "$(wmctrl -d | wc -l)" -ge 2 ] && break; sleep 0.1; done
[ "$(wmctrl -d | wc -l)" -ge 2 ] || fail "the window manager keeps one workspace: $(wmctrl -d)"
here=$(workspace)
there=$(wmctrl -d | awk -v here="$here" '$1 != here { print $1; exit }')
wmctrl -i -r "$window" -t "$there"
for _ in $(seq 50); do [ "$(on_workspace "$window")" = "$there" ] && break; sleep 0.1; done
[ "$(on_workspace "$window")" = "$there" ] || fail "the window could not be put on workspace $there"
[ "$(workspace)" = "$here" ] || fail "putting the window on workspace $there showed that one"
timeout 20 "$tools" >/dev/null 2>&1 || fail "the second start ended with status $? on another workspace"
for _ in $(seq 100); do
    [ "$(on_workspace "$window")" = "$here" ] && [ "$(state "$window")" = "$as_opened" ] \
        && [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && break
    sleep 0.1
done
[ "$(on_workspace "$window")" = "$here" ] \
    || fail "a window on workspace $there stayed there after a second start from $here: on $(on_workspace "$window")," \
        "$(state "$window"), workspace $(workspace) on show"
[ "$(workspace)" = "$here" ] || fail "a second start showed workspace $(workspace) instead of bringing the window to $here"
[ "$(state "$window")" = "$as_opened" ] || fail "brought from another workspace: $(state "$window")"
[ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] || fail "the window came from another workspace without the focus"
took+=("on another workspace, then started again: brought to this one with the focus")
echo "$wm: opened at $home; offers ${offers:-nothing listed}; an ordinary window moved by every drag;" \
    "the tools window back at $home after a move request; as it opened again after each of:"
printf '  %s\n' "${took[@]}"
echo "1 passed, 0 failed"
