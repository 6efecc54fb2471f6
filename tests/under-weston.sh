#!/usr/bin/env bash
# The tools window under weston (its X11 output, inside this X server): a maximise and
# a full-screen request, as Qt's own title bar sends them, then a real click on the
# title bar's maximise button and a real double click on its title, leave the program
# running, the window normal at 820x424 and every ticket there. weston closes the
# connection of a window that cannot take the size it is given, which ended the
# program with every ticket.
#   tests/on-x-server.sh tests/under-weston.sh DESKTOP_PROBE SCREEN_CHANGE
# Exits 77 (skipped) when weston or Qt's Wayland plugin is not installed.
set -uo pipefail
probe=$1 screen_change=$2
command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }
fail() { echo "FAIL (weston): $*"; exit 1; }
runtime=$(mktemp -d) && chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
# A plain background and nothing that moves (no panel and its clock, no animations),
# so the pixels that change are the window's.
cat >"$runtime/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff204060
animation=none
startup-animation=none
close-animation=none
focus-animation=none
INI
weston --config="$runtime/weston.ini" --backend=x11-backend.so --width=1280 --height=1024 --socket=kivra-test \
    </dev/null >"$runtime/weston.log" 2>&1 &
weston_pid=$!
probe_pid=
trap 'kill $probe_pid "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do
    [ -S "$runtime/kivra-test" ] && break
    sleep 0.1
done
[ -S "$runtime/kivra-test" ] || { cat "$runtime/weston.log"; fail "weston never came up"; }
export WAYLAND_DISPLAY=kivra-test QT_QPA_PLATFORM=wayland

# The requests, from the program itself.
out=$(timeout 60 "$probe" 2>&1)
status=$?
echo "$out"
if grep -q 'Could not find the Qt platform plugin "wayland"' <<<"$out"; then
    echo "SKIP: Qt's Wayland plugin (qt6-wayland) is not installed"
    exit 77
fi
[ "$status" -eq 0 ] || fail "the program ended with status $status"
grep -q '^platform wayland;.*shown normal 820x424' <<<"$out" || fail "not shown normal at 820x424 on Wayland"
grep -q '^maximise:.*; now normal 820x424$' <<<"$out" || fail "not normal at 820x424 after a maximise"
grep -q '^full screen:.*; now normal 820x424$' <<<"$out" || fail "not normal at 820x424 after a full-screen request"

# Real input. weston's X11 output moves its own pointer by how far the X pointer
# moved since the last event it saw, so the two can part; a move across the whole
# screen to its top-left corner stops both there. The pointer then waits in the
# opposite corner: weston draws it, so it must not move between the two pictures
# that find the window.
corner() { xdotool mousemove 1279 1023 sleep 0.1 mousemove 0 0 sleep 0.1 mousemove 1279 1023 sleep 0.3; }
corner
"$screen_change" save "$runtime/before.png" || fail "no picture of the screen"
mkfifo "$runtime/input"
timeout 60 "$probe" --hold <"$runtime/input" >"$runtime/probe.out" 2>&1 &
probe_pid=$!
exec 3>"$runtime/input"
for _ in $(seq 100); do
    grep -q '^platform' "$runtime/probe.out" && break
    sleep 0.1
done
sleep 0.5
read -r x y w h < <("$screen_change" since "$runtime/before.png")
# Qt's title bar is 30 pixels high, the other edges 3: the window and its frame are
# 826x457. Its maximise button is the second from the right, 18 pixels square, its
# middle 40 pixels from the frame's right edge and 15 from its top.
[ "$w" = 826 ] && [ "$h" = 457 ] || { cat "$runtime/probe.out"; fail "the window with Qt's title bar is not 826x457 on the screen: changed ${w:-?}x${h:-?} at ${x:-?},${y:-?}"; }
echo "found at $x,$y"
xdotool mousemove $((x + w - 40)) $((y + 15)) sleep 0.5 mousedown 1 sleep 0.1 mouseup 1 sleep 1.5
echo "the maximise button" >&3
corner
xdotool mousemove $((x + w / 2 - 100)) $((y + 15)) sleep 0.2 click --repeat 2 --delay 80 1 sleep 1.5
echo "a double click on the title" >&3
exec 3>&-
wait "$probe_pid"
status=$?
probe_pid=
out=$(cat "$runtime/probe.out")
echo "$out"
[ "$status" -eq 0 ] || fail "the program ended with status $status under real input"
# The click reached the button: Qt maximised the window, and it came back.
sed -n '/^platform/,/^the maximise button:/p' <<<"$out" | grep -q '^-> maximised' \
    || fail "the click on the maximise button did not maximise: it missed the button"
grep -qx 'the maximise button: now normal 820x424' <<<"$out" || fail "not normal at 820x424 after the maximise button"
grep -qx 'a double click on the title: now normal 820x424' <<<"$out" || fail "not normal at 820x424 after a double click on the title"
grep -qx 'after the input: normal 820x424; tickets all there' <<<"$out" || fail "the tickets or the window changed"
echo "1 passed, 0 failed"
