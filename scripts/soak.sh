#!/usr/bin/env bash
# The long runs no CI run waits for:
#  1. a whole year of one-second ticks through the alarm step (optimised build);
#  2. the real program for a simulated day, its clock running 1000 times as fast (a tick every
#     millisecond, a new face every 60 ms), on the private virtual desktop: resident memory at
#     the start and the end from the optimised build, then the same day under LeakSanitizer,
#     ended by SIGTERM like a logout.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --inside ]; then
    scripts/install-deps.sh test
    cmake --preset default >/dev/null && cmake --build --preset default -j "$(nproc)" >/dev/null
    cmake --preset asan >/dev/null && cmake --build --preset asan -j "$(nproc)" >/dev/null
    echo "== a year of alarm ticks"
    BREVALON_YEAR_DAYS=366 build/tests/test_alarm_year | grep -E 'ticks|OK|FAILED'
    exec tests/e2e/desktop-session.sh "$0" --inside
fi

speed=1000
day_seconds=$((86400 / speed + 1))
rss() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

# Runs one build's program in a portable copy of its own for a simulated day.
day() {
    local bin=$1 copy
    copy=$(mktemp -d)
    cp -r "$bin"/. "$copy"/
    BREVALON_TEST_TIME="2026-12-12T00:00:00*$speed" "$copy/brevalon" 2>"$copy/stderr" &
    local pid=$!
    sleep 5
    local start; start=$(rss "$pid")
    sleep $((day_seconds - 5))
    local end; end=$(rss "$pid")
    kill -TERM "$pid"
    local status=0
    wait "$pid" || status=$?
    echo "$bin: VmRSS ${start} kB after 5 s (about 1.4 simulated hours), ${end} kB after a" \
         "simulated day; exit $status"
    grep -E 'LeakSanitizer|SUMMARY' "$copy/stderr" || true
    rm -rf "$copy"
    return "$status"
}

echo "== a simulated day of the program"
day build/bin
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" day build-asan/bin
