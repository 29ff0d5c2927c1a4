#!/usr/bin/env bash
# Rebuilds the bundled galleries from their descriptions in scripts/skins/<Gallery>/*.skin: the
# textures and pictures first, then each skin file and its thumbnail, made by brevalon-tool
# exactly as the clock loads and draws the skin. Also writes the built-in skin as default.clk and
# the application icons.
set -euo pipefail
cd "$(dirname "$0")/.."

python3 scripts/make-bundled-art.py
cmake --preset default >/dev/null
# The tool finds the textures in the data folder the build lays beside it.
cmake --build --preset default -j "$(nproc)" --target brevalon-tool data >/dev/null
tool=build/bin/brevalon-tool

"$tool" default-skin data/Skins/default.clk
for description in scripts/skins/*/*.skin; do
    gallery=$(basename "$(dirname "$description")")
    name=$(basename "$description" .skin)
    mkdir -p "data/Skins/$gallery"
    "$tool" skin --from "$description" --out "data/Skins/$gallery/$name.clk"
    "$tool" thumbnail --skin "data/Skins/$gallery/$name.clk" --out "data/Skins/$gallery/$name.jpg"
    echo "$gallery/$name"
done

# The application icon: the face of packaging/icon.skin, round on a transparent ground.
icon=$(mktemp --suffix=.clk)
trap 'rm -f "$icon"' EXIT
"$tool" skin --from packaging/icon.skin --out "$icon"
for size in 32 48 64 128 256; do
    "$tool" thumbnail --skin "$icon" --size "$size" --transparent \
        --out "packaging/icons/brevalon-$size.png"
done
cp packaging/icons/brevalon-256.png resources/icon.png
