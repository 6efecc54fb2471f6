#!/usr/bin/env bash
# Runs every benchmark of a Release build and prints the README's tables: each figure
# beside its baseline from the same run, as a ratio, with its target where it has one.
# The windows' commands and start-up run on a real X server (Xvfb) on a session bus.
# The run is also written into docs/performance.md, between its two marks of the
# latest run, so that the page shows what the command printed.
#   scripts/bench.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# The round-by-round ratios of two comma-separated lists of times: their lowest, the
# middle half (25th to 75th percentile) and their highest.
spread() {
    awk -v a="$1" -v b="$2" 'BEGIN {
        n = split(a, x, ","); split(b, y, ",")
        for (i = 1; i <= n; i++) r[i] = x[i] / y[i]
        for (i = 2; i <= n; i++) { v = r[i]; for (j = i - 1; j >= 1 && r[j] > v; j--) r[j + 1] = r[j]; r[j + 1] = v }
        printf "%.2f, middle half %.2f to %.2f, %.2f", r[1], r[int(n / 4) + 1], r[int(3 * n / 4) + 1], r[n] }'
}
within() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t ? "yes" : "NO") }'; }

# Inside Xvfb and a session bus, as on a desktop: each program against the baseline
# program's windows of its size (the same controls built plainly with Qt's widgets,
# text in its two fonts, bare), started in turn (program, plain, text, bare, program,
# ...), without a window manager and under openbox.
if [ "${1:-}" = --startup ]; then
    build=$2
    export QT_QPA_PLATFORM=xcb
    for manager in none openbox; do
        wm=
        if [ "$manager" = openbox ]; then
            openbox >/dev/null 2>&1 & wm=$!
            sleep 1
        fi
        for program in tools checker; do
            "$build/bench/bench_startup" --alternate 41 "$program" "plain-$program" "text-$program" "bare-$program" |
                sed "s/^#startup /#startup $manager|/; s/^#rounds /#rounds $manager|/"
        done
        [ -z "$wm" ] || kill "$wm"
    done
    exit 0
fi

build=${1:-build}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
echo "running bench_core..." >&2
"$build/bench/bench_core" --benchmark_color=false >"$logs/core.txt"
echo "running bench_window (Xvfb)..." >&2
tests/with-a11y-bus.sh xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
    "$build/bench/bench_window" --benchmark_color=false >"$logs/window.txt" 2>/dev/null
echo "running the start-up measurements (Xvfb)..." >&2
tests/with-a11y-bus.sh xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --startup "$build" \
    >"$logs/startup.txt" 2>/dev/null

report() {
echo
echo "Run of $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc --all) cores on the machine, $(nproc) of them this run may use"
echo "($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')),"
echo "load average before the run: $(cut -d' ' -f1-3 /proc/loadavg)."
echo
echo "Figures: wall-clock medians; a command's time runs from a mouse press and release injected into Qt at its"
echo "button to the window's repaint done (Xvfb); the core's from the benchmark's own clock."
echo
echo "| figure | measured | baseline, same run | ratio | target | met |"
echo "|---|---|---|---|---|---|"
grep -h '^#ratios' "$logs/core.txt" "$logs/window.txt" | grep -v '^#ratios figure|' | sed 's/^#ratios //' |
    awk -F'|' '{ printf "| %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6 }'
echo
echo "Start-up on Xvfb and a session bus, 41 rounds of program, plain window, text window, bare window"
echo "in turn; the three baselines are startup_baseline, a program that links none of our window code."
echo "Columns: first frame = exec to the first frame painted, timed in the process; whole process ="
echo "wall clock from fork to exit (every start ends at once after its first frame, by the same code);"
echo "user CPU and peak resident memory from the kernel's accounting of the process; all medians."
echo "The targets are read against the plain window, the same controls built with Qt's own widgets;"
echo "the last column is the whole process's ratio round by round: lowest, middle half, highest."
echo
echo "| program | window manager | baseline | first frame | whole process | user CPU | peak memory | targets | whole process, round by round |"
echo "|---|---|---|---|---|---|---|---|---|"
while IFS='|' read -r manager mode first whole user peak; do
    manager=${manager#\#startup }
    case "$mode" in
    tools | checker) declare "first_$manager$mode=$first" "whole_$manager$mode=$whole" \
        "user_$manager$mode=$user" "peak_$manager$mode=$peak"; program=$mode ;;
    *)
        f=first_$manager$program w=whole_$manager$program u=user_$manager$program p=peak_$manager$program
        target=
        if [[ $mode == plain-* ]]; then
            target="whole process within 1.15x: $(within "$(ratio "${!w}" "$whole")" 1.15),"
            target="$target peak memory within 1.2x: $(within "$(ratio "${!p}" "$peak")" 1.2)"
        fi
        rounds_program=$(sed -n "s/^#rounds $manager|$program|//p" "$logs/startup.txt")
        rounds_baseline=$(sed -n "s/^#rounds $manager|$mode|//p" "$logs/startup.txt")
        printf '| %s | %s | %s | %s vs %s ms, %sx | %s vs %s ms, %sx | %s vs %s ms | %s vs %s MB, %sx | %s | %s |\n' \
            "$program" "${manager/none/none (no window manager)}" "${mode%%-*} window" "${!f}" "$first" \
            "$(ratio "${!f}" "$first")" "${!w}" "$whole" "$(ratio "${!w}" "$whole")" "${!u}" "$user" "${!p}" "$peak" \
            "$(ratio "${!p}" "$peak")" "$target" "$(spread "$rounds_program" "$rounds_baseline")"
        ;;
    esac
done < <(grep -h '^#startup' "$logs/startup.txt")
}

report | tee "$logs/report.md"

# Into docs/performance.md, in place of the run between the marks.
page=docs/performance.md
begin='<!-- latest run: written by scripts/bench.sh -->'
end='<!-- end of the latest run -->'
if grep -qF "$begin" "$page" && grep -qF "$end" "$page"; then
    awk -v begin="$begin" -v end="$end" -v run="$logs/report.md" '
        $0 == begin { print; while ((getline line < run) > 0) print line; skipping = 1; next }
        $0 == end { skipping = 0 }
        !skipping' "$page" >"$logs/page.md"
    cat "$logs/page.md" >"$page"
    echo "written into $page" >&2
else
    echo "$page has no marks of the latest run: not written" >&2
fi
