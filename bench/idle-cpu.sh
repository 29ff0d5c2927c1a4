#!/usr/bin/env bash
# The CPU a clock costs while nobody touches it, beside xclock ticking every second on the same
# private virtual desktop: a shown clock, then one hidden in the tray. Prints each one's share of
# a core and the ratios to xclock's. Needs the optimised build (./dev bench makes it).
#   bench/idle-cpu.sh [SECONDS, default 60]
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."
if [ -z "${BREVALON_IDLE_DESKTOP:-}" ]; then
    export BREVALON_IDLE_DESKTOP=1
    exec tests/e2e/desktop-session.sh "$0" "$@"
fi
exe=$PWD/build/bin/brevalon
[ -x "$exe" ] || { echo "idle-cpu: build the program first (./dev bench)" >&2; exit 1; }
command -v xclock >/dev/null || { echo "idle-cpu: xclock missing (apt-get install x11-apps)" >&2; exit 1; }

# Time a process spent on a CPU so far, all its threads, in nanoseconds: the scheduler's own
# count, far finer than the clock ticks of /proc/PID/stat.
cputime() { cat /proc/"$1"/task/*/schedstat | awk '{n += $1} END {printf "%d", n}'; }
# The share of one core each of the processes took over the same SECONDS, in per cent.
measure() {
    local before=() after=() pid i
    for pid in "$@"; do before+=("$(cputime "$pid")"); done
    sleep "$seconds"
    for pid in "$@"; do after+=("$(cputime "$pid")"); done
    for i in "${!before[@]}"; do
        awk -v d=$((after[i] - before[i])) -v s="$seconds" 'BEGIN {printf "%.4f ", d / s / 1e7}'
    done
    echo
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "n/a"}'; }

xclock -update 1 -geometry 300x300+900+100 &
xclock_pid=$!
# The bundled skin, as a user's first start shows it, with a private data folder.
"$exe" &
clock_pid=$!
sleep 5 # both shown and settled: start-up is not what is measured
read -r xclock_cpu clock_cpu < <(measure "$xclock_pid" "$clock_pid")
kill "$clock_pid"
wait "$clock_pid" 2>/dev/null || true

"$exe" -hide &
hidden_pid=$!
sleep 5
read -r xclock_again hidden_cpu < <(measure "$xclock_pid" "$hidden_pid")
kill "$hidden_pid" "$xclock_pid"
wait 2>/dev/null || true

echo "idle-cpu: ${seconds} s side by side, per cent of one core"
echo "  xclock -update 1   $xclock_cpu"
echo "  clock shown        $clock_cpu  ratio to xclock $(ratio "$clock_cpu" "$xclock_cpu")"
echo "  xclock -update 1   $xclock_again"
echo "  clock hidden       $hidden_cpu  ratio to xclock $(ratio "$hidden_cpu" "$xclock_again")"
