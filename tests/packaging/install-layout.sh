#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the layout a user meets: the program folder
# with its data beside the executables, working bin/ links, the menu entry and the icons.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
program="$prefix/lib/brevalon"
for f in brevalon brevalon-tool brevalon.ini Alarms.cfg Skins/default.clk \
         "Skins/Natural/Oak.clk" "Skins/Natural/Oak.jpg" "Skins/Synthetic/Neon.clk" \
         "Textures/Oak.bmp" "Alarms/Chime.wav" "Pics/Sunrise.png"; do
    [ -e "$program/$f" ] || fail "missing $f"
done
[ -z "$(find "$program" -name CMakeLists.txt -o -name .gitkeep)" ] || fail "build files installed"
[ "$(find "$program/Skins" -name '*.clk' | wc -l)" -ge 17 ] || fail "galleries incomplete"
for size in 32 48 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/brevalon.png" ] || fail "no $size icon"
done
desktop="$prefix/share/applications/brevalon.desktop"
grep -qx 'Exec=brevalon' "$desktop" || fail "menu entry does not start brevalon"
grep -qx 'Icon=brevalon' "$desktop" || fail "menu entry has no icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi

# Started through its bin/ link, the tool finds the textures in the program folder: a skin with a
# texture renders without a note about a missing picture.
out=$(mktemp --suffix=.png)
notes=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/brevalon-tool" thumbnail \
        --skin "$program/Skins/Natural/Oak.clk" --out "$out" 2>&1)
rm -f "$out"
[ -z "$notes" ] || fail "the tool did not find its data: $notes"
echo "install layout ok"
