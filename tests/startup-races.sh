#!/usr/bin/env bash
# Both programs' start and close under helgrind: no data race in which our code,
# fontconfig or the C library's locale is the one reading or writing. Races helgrind
# reports inside Qt, D-Bus and GLib (their own locks, which it does not follow) are
# left to them.
#   tests/with-a11y-bus.sh xvfb-run -a tests/startup-races.sh BENCH_STARTUP
set -uo pipefail
program=$1
export QT_QPA_PLATFORM=xcb KIVRA_CLOSE_AFTER_FIRST_FRAME=1
failed=0
for mode in tools checker; do
    log=$(mktemp)
    valgrind --tool=helgrind --error-limit=no --num-callers=12 "$program" "$mode" >"$log" 2>&1
    # Each report: the access itself (its "at" line) in our own code, or fontconfig or
    # the locale among the first three lines of its stack. An X event that Qt's event
    # thread read with libxcb (xcb_wait_for_event) and handed to the main thread, where
    # a native event filter of ours reads it, is Qt's hand-over through atomics, which
    # helgrind does not follow: a report whose memory was allocated there, or whose
    # other access was made there, is left to Qt.
    ours=$(awk '
        function judge() {
            if (inside && (at ~ /kivra::|bench_startup\)/ || head ~ /libfontconfig|setlocale|localeconv|newlocale|uselocale/) \
                && block !~ /xcb_(wait|poll)_for_(queued_)?event/)
                print head "\n"
            inside = 0
        }
        /Possible data race/ { judge(); inside = 1; first = 1; n = 0; at = ""; head = $0; block = $0; next }
        !inside { next }
        /^==[0-9]+== -+$/ { judge(); next }
        { block = block "\n" $0 }
        first && /^==[0-9]+== +(at|by) / { if (n < 3) { if (n == 0) at = $0; head = head "\n" $0 } n++; next }
        first && n > 0 && /^==[0-9]+== $/ { first = 0 }
        END { judge() }' "$log")
    total=$(grep -c 'Possible data race' "$log")
    if [ -n "$ours" ]; then
        echo "FAIL: $mode: races in our code, fontconfig or the locale:" >&2
        echo "$ours" | head -40 >&2
        failed=1
    else
        echo "$mode: none of ours ($total reports inside Qt, D-Bus and GLib left aside)"
    fi
    rm -f "$log"
done
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed"
exit "$failed"
