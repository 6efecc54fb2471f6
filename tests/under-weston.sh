#!/usr/bin/env bash
# The tools window under weston (its X11 output, inside this X server): a maximise and
# a full-screen request, as Qt's own title bar sends them, leave the program running
# and the window normal at 820x424. weston closes the connection of a window that
# cannot take the size it is given, which ended the program with every ticket.
#   tests/on-x-server.sh tests/under-weston.sh DESKTOP_PROBE
# Exits 77 (skipped) when weston or Qt's Wayland plugin is not installed.
set -uo pipefail
probe=$1
command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }
fail() { echo "FAIL (weston): $*"; exit 1; }
runtime=$(mktemp -d) && chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
weston --backend=x11-backend.so --width=1280 --height=1024 --socket=kivra-test --idle-time=0 \
    </dev/null >"$runtime/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do
    [ -S "$runtime/kivra-test" ] && break
    sleep 0.1
done
[ -S "$runtime/kivra-test" ] || { cat "$runtime/weston.log"; fail "weston never came up"; }
out=$(WAYLAND_DISPLAY=kivra-test QT_QPA_PLATFORM=wayland timeout 60 "$probe" 2>&1)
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
echo "1 passed, 0 failed"
