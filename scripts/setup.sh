#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds into build/.
#   scripts/setup.sh run    what the player needs
#   scripts/setup.sh test   that, and what the tests and benchmarks need
set -euo pipefail
cd "$(dirname "$0")/.."

run_packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev libxcb1-dev
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-x gstreamer1.0-alsa
  gstreamer1.0-pulseaudio libfluidsynth3 timgm6mb-soundfont
  fonts-dejavu-core
)
test_packages=(
  libgtest-dev libgmock-dev
  xvfb xauth libx11-dev libxtst-dev
  gstreamer1.0-tools sox lame ffmpeg
  mutter kwin-x11 kwin-style-breeze xfwm4 openbox dbus-daemon dbus-session-bus-common
)

packages=("${run_packages[@]}")
[ "${1:-run}" = test ] && packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    </dev/null
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
