#!/usr/bin/env bash
# Installs the Debian packages the build ("run") or the test suite ("test") needs.
# Idempotent: asks apt only for what is missing, so a second call costs nothing.
set -euo pipefail

run_pkgs=(cmake make g++ qt6-base-dev qt6-multimedia-dev libgl-dev libxcb1-dev libxcb-shape0-dev
          gstreamer1.0-plugins-base gstreamer1.0-plugins-good fonts-liberation
          fonts-dejavu-core)
test_pkgs=(googletest libgtest-dev libgmock-dev libbenchmark-dev
           xvfb xauth x11-utils xdotool wmctrl openbox trayer pulseaudio pulseaudio-utils xcompmgr
           clang libclang-rt-dev python3 clang-format
           appstream desktop-file-utils lintian x11-xserver-utils i3-wm x11-apps)

want=("${run_pkgs[@]}")
[ "${1:-run}" = test ] && want+=("${test_pkgs[@]}")

missing=()
for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
