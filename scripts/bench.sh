#!/usr/bin/env bash
# Runs every benchmark of a Release build and prints one table: each figure beside
# its baseline from the same run, as a ratio. Start-up and peak memory are whole
# processes on a real X server (Xvfb), timed with hyperfine and /usr/bin/time.
#   scripts/bench.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }

# Inside Xvfb and a session bus, as on a desktop: start-up and peak memory of each
# program against a bare window and a window showing text in the same two fonts.
# Times are wall-clock medians: to the first frame (from exec, timed in the
# process) and for the whole process (hyperfine), with its mean user CPU beside.
if [ "${1:-}" = --startup ]; then
    build=$2
    export QT_QPA_PLATFORM=xcb
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
    for program in tools checker; do
        modes=("$program" "text-$program" "bare-$program")
        first=()
        for mode in "${modes[@]}"; do
            "$build/bench/bench_startup" --launch "$mode" 5 >/dev/null # warm the caches
            first+=("$("$build/bench/bench_startup" --launch "$mode" 41)")
        done
        csv=$(mktemp)
        hyperfine -N --warmup 5 --runs 41 --style none --export-csv "$csv" \
            "$build/bench/bench_startup ${modes[0]}" "$build/bench/bench_startup ${modes[1]}" \
            "$build/bench/bench_startup ${modes[2]}" >/dev/null
        # hyperfine's columns: command, mean, stddev, median, user, system, min, max.
        mapfile -t whole < <(awk -F, 'NR > 1 { print $4 * 1000 }' "$csv")
        mapfile -t user < <(awk -F, 'NR > 1 { print $5 * 1000 }' "$csv")
        rm -f "$csv"
        peak=()
        for mode in "${modes[@]}"; do
            peak+=("$(for _ in $(seq 15); do
                /usr/bin/time -f %M "$build/bench/bench_startup" "$mode" 2>&1 >/dev/null | tail -n 1
            done | median)")
        done
        for i in 1 2; do
            base=${modes[$i]}
            printf '#startup %s|%s|%.1f ms|%.1f ms|%s|%.1f ms|%.1f ms|%s|%.1f ms|%.1f ms|%.1f MB|%.1f MB|%s\n' \
                "$program" "$base" "${first[0]}" "${first[$i]}" "$(ratio "${first[0]}" "${first[$i]}")" \
                "${whole[0]}" "${whole[$i]}" "$(ratio "${whole[0]}" "${whole[$i]}")" \
                "${user[0]}" "${user[$i]}" "$(awk -v k="${peak[0]}" 'BEGIN { print k / 1024 }')" \
                "$(awk -v k="${peak[$i]}" 'BEGIN { print k / 1024 }')" "$(ratio "${peak[0]}" "${peak[$i]}")"
        done
    done
    exit 0
fi

build=${1:-build}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
for benchmark in bench_core bench_window; do
    echo "running $benchmark..." >&2
    "$build/bench/$benchmark" --benchmark_color=false >"$logs/$benchmark.txt"
done
echo "running the start-up measurements..." >&2
tests/with-a11y-bus.sh xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --startup "$build" \
    >"$logs/startup.txt" 2>/dev/null

echo
grep -h '^#ratios' "$logs"/bench_core.txt | head -n 1 | sed 's/^#ratios //'
grep -h '^#ratios' "$logs"/bench_core.txt "$logs"/bench_window.txt \
    | grep -v '^#ratios figure ' | sed 's/^#ratios //'
echo
echo "Start-up under Xvfb on a session bus: wall-clock medians of 41 runs; first frame from exec,"
echo "timed in the process; whole process by hyperfine, with its mean user CPU; peak resident"
echo "memory, median of 15 (/usr/bin/time). Each row: the program against one baseline."
printf '%-8s %-13s | %-28s | %-28s | %-21s | %-24s\n' program baseline "first frame (ratio)" \
    "whole process (ratio)" "user CPU" "peak memory (ratio)"
grep -h '^#startup' "$logs/startup.txt" | sed 's/^#startup //' |
    awk -F'|' '{ printf "%-8s %-13s | %8s vs %8s %6sx | %8s vs %8s %6sx | %8s vs %8s | %7s vs %7s %6sx\n",
        $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13 }'
