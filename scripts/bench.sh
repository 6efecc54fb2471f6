#!/usr/bin/env bash
# Runs every benchmark of a Release build and prints one table: each figure beside
# its baseline from the same run, as a ratio. Start-up and peak memory are whole
# processes on a real X server (Xvfb), timed with hyperfine and /usr/bin/time.
#   scripts/bench.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }

# Inside Xvfb: start-up time and peak memory of each program against a bare window.
if [ "${1:-}" = --startup ]; then
    build=$2
    export QT_QPA_PLATFORM=xcb
    for program in tools checker; do
        csv=$(mktemp)
        hyperfine -N --warmup 5 --runs 40 --style none --export-csv "$csv" \
            "$build/bench/bench_startup $program" "$build/bench/bench_startup bare-$program" >/dev/null
        mapfile -t medians < <(awk -F, 'NR > 1 { print $5 * 1000 }' "$csv")
        rm -f "$csv"
        printf '#ratios %-52s %9.1f ms  %-40s %9.1f ms %8.2fx\n' "start-up to first frame, $program" \
            "${medians[0]}" "bare window of the same size" "${medians[1]}" \
            "$(awk -v a="${medians[0]}" -v b="${medians[1]}" 'BEGIN { print a / b }')"
        peak=()
        for mode in "$program" "bare-$program"; do
            peak+=("$(for _ in $(seq 15); do
                /usr/bin/time -f %M "$build/bench/bench_startup" "$mode" 2>&1 >/dev/null | tail -n 1
            done | median)")
        done
        printf '#ratios %-52s %9.1f MB  %-40s %9.1f MB %8.2fx\n' "peak resident memory, $program" \
            "$(awk -v k="${peak[0]}" 'BEGIN { print k / 1024 }')" "bare window of the same size" \
            "$(awk -v k="${peak[1]}" 'BEGIN { print k / 1024 }')" \
            "$(awk -v a="${peak[0]}" -v b="${peak[1]}" 'BEGIN { print a / b }')"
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
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --startup "$build" >"$logs/startup.txt"

echo
grep -h '^#ratios' "$logs"/bench_core.txt | head -n 1 | sed 's/^#ratios //'
grep -h '^#ratios' "$logs"/bench_core.txt "$logs"/bench_window.txt "$logs"/startup.txt \
    | grep -v '^#ratios figure ' | sed 's/^#ratios //'
