#!/usr/bin/env bash
# The tools window under a Wayland compositor nested in this X server (weston's X11
# output, mutter --nested, kwin_wayland --x11-display, each 1280x1024): maximise and
# full-screen requests as a title bar sends them, then real input: a click on Qt's
# maximise button where Qt draws the title bar, a double click on the title and a drag
# of the bottom-right corner outwards. After each the program runs on, the window
# normal at 820x424, every ticket there. weston closes the connection of a window
# that cannot take the size it is given, which ended the program with every ticket.
#   tests/on-x-server.sh tests/under-wayland.sh weston|mutter|kwin DESKTOP_PROBE SCREEN_CHANGE
# It prints what it measured on the way (where the window opened, its frame), so it
# also redoes the README's Wayland rows; with KIVRA_WAYLAND_SCALE=1.5 (or 2) the
# compositor's output has that scale, and the script only says the pixel ratio the
# window drew at. Exits 77 (skipped) when the compositor or Qt's Wayland plugin is
# not installed.
set -uo pipefail
compositor=$1 probe=$2 screen_change=$3
fail() { echo "FAIL ($compositor): $*"; exit 1; }
case $compositor in
weston) binary=weston ;;
mutter) binary=mutter ;;
kwin) binary=kwin_wayland ;;
*) fail "no such compositor here: $compositor" ;;
esac
command -v "$binary" >/dev/null || { echo "SKIP: $binary is not installed"; exit 77; }
runtime=$(mktemp -d) && chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime HOME=$runtime
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$runtime"' EXIT
# mutter and KWin keep their settings on a session bus; one of their own.
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$runtime/bus" 4>"$runtime/bus.pid" \
    </dev/null >/dev/null 2>&1 || fail "no session bus"
DBUS_SESSION_BUS_ADDRESS=$(cat "$runtime/bus") && export DBUS_SESSION_BUS_ADDRESS
pids+=("$(cat "$runtime/bus.pid")")
socket=kivra-test
scale=${KIVRA_WAYLAND_SCALE:-1}
case $compositor in
weston)
    # A plain background and nothing that moves (no panel and its clock, no
    # animations), so the pixels that change are the window's.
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
    weston --config="$runtime/weston.ini" --backend=x11-backend.so --width=1280 --height=1024 \
        --scale="$scale" --socket=$socket </dev/null >"$runtime/compositor.log" 2>&1 &
    ;;
mutter)
    MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x1024 MUTTER_DEBUG_DUMMY_MONITOR_SCALES=$scale mutter --nested --wayland --no-x11 --wayland-display=$socket \
        </dev/null >"$runtime/compositor.log" 2>&1 &
    ;;
kwin)
    # Debian gives kwin_wayland a file capability, which a container refuses to start;
    # a plain copy runs (the capability only raises a limit).
    cp "$(command -v kwin_wayland)" "$runtime/kwin_wayland"
    "$runtime/kwin_wayland" --x11-display "$DISPLAY" --width 1280 --height 1024 --scale "$scale" --socket $socket \
        --no-lockscreen --no-global-shortcuts </dev/null >"$runtime/compositor.log" 2>&1 &
    ;;
esac
pids+=($!)
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    sleep 0.1
done
[ -S "$runtime/$socket" ] || { cat "$runtime/compositor.log"; fail "$binary never came up"; }
sleep 2 # its desktop drawn
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland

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
requests=$out
# The same requests to a plain Qt window of the same fixed size: what the compositor
# itself does with a window that cannot change its size. Where it tells nothing, no
# size is the compositor's.
plain=$(timeout 60 "$probe" --plain 2>&1) || echo "the plain window ended with status $?"
echo "$plain"
compositors_full_screen=$(grep '^full screen:' <<<"$plain" | grep -oE '[0-9]+x[0-9]+' | grep -vx 820x424 | head -n 1)
if [ "$scale" != 1 ]; then
    echo "at scale $scale the window drew at ratio $(sed -n 's/^platform wayland; ratio \([0-9.]*\).*/\1/p' <<<"$out")"
    exit 0
fi
sleep 1 # the window's closing drawn

# Real input. weston's X11 output moves its own pointer by how far the X pointer
# moved since the last event it saw, so the two can part; a move across the whole
# screen to its top-left corner stops both there. The pointer then waits in the
# opposite corner: the compositor draws it, so it must not move between the two
# pictures that find the window.
corner() { xdotool mousemove 1279 1023 sleep 0.1 mousemove 0 0 sleep 0.1 mousemove 1279 1023 sleep 0.3; }
corner
"$screen_change" save "$runtime/before.png" || fail "no picture of the screen"
mkfifo "$runtime/input"
timeout 90 "$probe" --hold <"$runtime/input" >"$runtime/probe.out" 2>&1 &
probe_pid=$!
pids+=("$probe_pid")
exec 3>"$runtime/input"
for _ in $(seq 100); do
    grep -q '^platform' "$runtime/probe.out" && break
    sleep 0.1
done
sleep 1 # drawn, and any opening animation over
read -r x y w h < <("$screen_change" since "$runtime/before.png")
[ -n "${h:-}" ] || fail "the window changed nothing on the screen"
echo "opened with its frame at $x,$y, ${w}x$h"
# The window's frame: Qt's own title bar is 30 pixels high, its other edges 3, so
# 826x457 with it; a compositor that draws the frame itself draws it otherwise.
if [ "$w" = 826 ] && [ "$h" = 457 ]; then
    frame=qt
    # Qt's maximise button, the second from the right, 18 pixels square: its middle
    # 40 pixels from the frame's right edge and 15 from its top.
    xdotool mousemove $((x + w - 40)) $((y + 15)) sleep 0.5 mousedown 1 sleep 0.1 mouseup 1 sleep 1.5
    echo "the maximise button" >&3
    title_y=$((y + 15))
else
    frame=$binary
    # Its title bar is what lies above the window's 424 rows, less a bottom edge as
    # wide as the side ones.
    side=$(((w - 820) / 2))
    title_y=$((y + (h - 424 - side) / 2))
fi
echo "frame drawn by $frame"
corner
xdotool mousemove $((x + w / 2 - 100)) "$title_y" sleep 0.2 click --repeat 2 --delay 80 1 sleep 1.5
echo "a double click on the title" >&3
corner
xdotool mousemove $((x + w - 2)) $((y + h - 2)) sleep 0.3 mousedown 1 sleep 0.1 \
    mousemove $((x + w + 40)) $((y + h + 30)) sleep 0.1 mousemove $((x + w + 100)) $((y + h + 80)) sleep 0.3 \
    mouseup 1 sleep 1.5
echo "a drag of the bottom-right corner" >&3
exec 3>&-
wait "$probe_pid"
status=$?
out=$(cat "$runtime/probe.out")
echo "$out"
[ "$status" -eq 0 ] || fail "the program ended with status $status under real input"
if [ "$frame" = qt ]; then
    # The click reached the button: Qt maximised the window, and it came back.
    sed -n '/^platform/,/^the maximise button:/p' <<<"$out" | grep -q '^-> maximised' \
        || fail "the click on the maximise button did not maximise: it missed the button"
    grep -qx 'the maximise button: now normal 820x424' <<<"$out" || fail "not normal at 820x424 after the maximise button"
fi
if [ "$frame" != qt ]; then
    # The compositor's frame offers no maximise for a window of a fixed size, and the
    # window never takes another size, not even for a moment.
    # A compositor that sizes even a plain fixed-size window to the screen on a full-
    # screen request (KWin 6) shows the window at that size for a moment while it
    # goes back: that one size, in that one request, is the compositor's.
    seen=$(printf '%s\n%s\n' "$requests" "$out")
    if [ -n "$compositors_full_screen" ]; then
        echo "$binary sizes a plain fixed-size window to $compositors_full_screen on a full-screen request"
        seen=$(sed "/^full screen:/ s/ $compositors_full_screen\b/ 820x424/g" <<<"$seen")
    fi
    other=$(grep -oE '(->|now|shown) [a-z ]+ [0-9]+x[0-9]+' <<<"$seen" | grep -v ' 820x424$')
    [ -z "$other" ] || fail "the window took another size under a frame $frame draws: ${other//$'\n'/ }"
fi
grep -qx 'a double click on the title: now normal 820x424' <<<"$out" || fail "not normal at 820x424 after a double click on the title"
grep -qx 'a drag of the bottom-right corner: now normal 820x424' <<<"$out" || fail "not 820x424 after a drag of its corner"
grep -qx 'after the input: normal 820x424; tickets all there' <<<"$out" || fail "the tickets or the window changed"
echo "1 passed, 0 failed"
