#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a command on an X server of its own (Xvfb, 1280x1024, 24 bits): the server
# picks a free display itself (-displayfd), so any number of these run side by side,
# where xvfb-run -a can hand two runs started together the same display.
#   tests/on-x-server.sh COMMAND [ARGUMENTS...]
set -u
fifo_dir=$(mktemp -d) || exit 1
mkfifo "$fifo_dir/display" || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo_dir/display" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$fifo_dir"' EXIT
# The server writes its display number once it listens; nothing means it never came up.
display=$(timeout 30 head -n 1 "$fifo_dir/display")
if [ -z "$display" ]; then
    echo "FAIL: Xvfb did not start" >&2
    exit 1
fi
DISPLAY=:$display
export DISPLAY
"$@"
status=$?
exit $status
