#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A window manager stand-in that answers every return of the tools window with a move
# of its own, on an X server with no other window manager: the two take turns a few
# times only, the program stays idle meanwhile, and once the stand-in is still the
# window goes back to where it opened, which it never forgets.
#   tests/on-x-server.sh tests/insisting-wm.sh TOOLS
set -uo pipefail
tools=$1
export QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/x11-helpers.sh"
"$tools" >/dev/null 2>&1 & pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
window=$(window_named 'Kivra Tools') || fail "the tools window never came up"
sleep 1
place() { xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                                        END { print x "," y }'; }
home=$(place)
cpu() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; } # in clock ticks
ticks=$(getconf CLK_TCK)

# For 6 s: whenever the window stands at home, the stand-in moves it away again.
before=$(cpu)
returns=0
xdotool windowmove "$window" 300 200
end=$(($(date +%s%N) + 6000000000))
while [ "$(date +%s%N)" -lt "$end" ]; do
    if [ "$(place)" = "$home" ]; then
        returns=$((returns + 1))
        xdotool windowmove "$window" $((300 + returns)) 200
    fi
    sleep 0.02
done
spent=$(($(cpu) - before))
# Three rounds within 2 s, then one more after the stand-in is still for 1, 2, 4 s:
# in 6 s of a stand-in that answers at once, a handful at most.
[ "$returns" -le 6 ] || fail "the window went back $returns times in 6 s: the two took turns"
[ "$returns" -ge 3 ] || fail "the window went back only $returns times"
[ "$spent" -le $((ticks / 5)) ] || fail "the program used $((spent * 1000 / ticks)) ms of CPU in 6 s"
# Quiet now: the window goes home once more, and stays.
for _ in $(seq 100); do # the stillness asked for is 8 s at most
    [ "$(place)" = "$home" ] && break
    sleep 0.1
done
[ "$(place)" = "$home" ] || fail "the window did not go home once the stand-in was still: at $(place), home $home"
sleep 1.5
[ "$(place)" = "$home" ] || fail "the window left home: at $(place), home $home"
echo "went back $returns times in 6 s against a stand-in that answered each; $((spent * 1000 / ticks)) ms of CPU;" \
    "home at $home once it was still"
echo "1 passed, 0 failed"
