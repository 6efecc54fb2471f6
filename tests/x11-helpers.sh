# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Helpers for the scripts that drive real windows on an X server; sourced.

# Waits up to 10 s for a shown window of exactly that title, and prints its id. Under
# a window manager, the program's own window: the one the manager has taken on (it
# carries WM_STATE), not a frame of the manager's own that bears the same title (as
# mutter's since 48).
window_named() {
    local w candidates managed=
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && managed=1
    for _ in $(seq 100); do
        candidates=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)
        for w in $candidates; do
            if [ -z "$managed" ] || xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'window state'; then
                echo "$w"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}
