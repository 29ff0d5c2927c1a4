#!/usr/bin/env bash
# Retakes the README's screenshots: runs the whole-program tests that take them on the private
# virtual desktop (see tests/e2e/desktop-session.sh) and copies the pictures into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target test_e2e >/dev/null
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
tests/e2e/desktop-session.sh build-asan/tests/test_e2e \
    --gtest_filter='BundledSkins.AFirstStart*' >/dev/null
shots=build-asan/e2e-screenshots
cp "$shots/first-start-clock.png" docs/screenshots/clock.png
cp "$shots/galleries-natural.png" docs/screenshots/galleries.png
cp "$shots/options-first-start.png" docs/screenshots/options.png
echo "docs/screenshots updated"
