#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a command on a session bus of its own with the accessibility bus started,
# as a desktop session has them, so that Qt's bridge to screen readers is live.
exec dbus-run-session -- sh -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null &&
    exec "$@"' sh "$@"
