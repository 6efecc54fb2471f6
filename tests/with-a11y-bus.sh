#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a command on a session bus of its own with the accessibility bus started,
# as a desktop session has them, so that Qt's bridge to screen readers is live.
# The runtime folder is its own too, so that the accessibility bus's socket, which
# is named after the display, is never another run's.
runtime=$(mktemp -d) || exit 1
chmod 700 "$runtime"
XDG_RUNTIME_DIR=$runtime
export XDG_RUNTIME_DIR
dbus-run-session -- sh -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null &&
    exec "$@"' sh "$@"
status=$?
rm -rf "$runtime"
exit $status
