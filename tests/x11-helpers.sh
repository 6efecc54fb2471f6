# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Helpers for the scripts that drive real windows on an X server; sourced.

# Waits up to 10 s for a shown window of exactly that title, and prints its id.
window_named() {
    local w=
    for _ in $(seq 100); do
        w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}
