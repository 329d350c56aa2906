#!/usr/bin/env bash
# Installs the Debian packages the build needs that this machine lacks (sudo when not root).
set -euo pipefail
packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config make
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libopenal-dev libsndfile1-dev
  nlohmann-json3-dev libsimdjson-dev libgtest-dev googletest libbenchmark-dev
  espeak-ng fonts-dejavu-core
  librsvg2-bin
  ffmpeg
  xvfb xdotool
  emscripten dpkg-dev python3
  brotli python3-fonttools
)
# The benchmarks also run two other engines beside ours, on projects of the same work.
[ "${1:-}" = "--bench" ] && packages+=(godot3-server love)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The browser build's tools, by command: node and npm may come from packages other than Debian's.
for tool in node:nodejs npm:npm chromium:chromium; do
  command -v "${tool%%:*}" >/dev/null || missing+=("${tool#*:}")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y "${missing[@]}" || { $sudo apt-get update && $sudo apt-get install -y "${missing[@]}"; }
