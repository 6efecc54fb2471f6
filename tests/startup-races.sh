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
    # the locale among the first three lines of its stack.
    ours=$(awk '/Possible data race/ { n = 0; at = ""; block = $0; inside = 1; next }
        inside && /^==[0-9]+== +(at|by) / && n < 3 { if (n == 0) at = $0; block = block "\n" $0; n++; next }
        inside && /^==[0-9]+== $/ {
            if (at ~ /kivra::|bench_startup\)/ || block ~ /libfontconfig|setlocale|localeconv|newlocale|uselocale/)
                print block "\n"
            inside = 0 }' "$log")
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
