#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds.
#   scripts/setup.sh run    what the player needs; the player alone, into build-run/
#   scripts/setup.sh test   that, and what the tests and benchmarks need; everything, into build/
# Arguments after the mode go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

run_packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev libxcb1-dev
  qt6-wayland
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-x gstreamer1.0-alsa
  gstreamer1.0-pulseaudio libfluidsynth3 timgm6mb-soundfont
  fonts-dejavu-core
)
test_packages=(
  libgtest-dev libgmock-dev
  xvfb xauth libx11-dev libxtst-dev
  weston xwayland libxext-dev
  gstreamer1.0-tools sox lame ffmpeg
  clang-14 libclang-rt-14-dev clang-format-14
  desktop-file-utils appstream groff-base man-db
  mutter kwin-x11 kwin-style-breeze xfwm4 openbox dbus-daemon dbus-session-bus-common
  dbus-bin libglib2.0-bin
  at-spi2-core python3-pyatspi
  pulseaudio pulseaudio-utils pipewire pipewire-bin pipewire-pulse wireplumber
  fuse3 libfuse3-dev
)

mode=${1:-run}
shift || true
packages=("${run_packages[@]}")
[ "$mode" = test ] && packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "Installing: ${missing[*]}"
  # Another installer (an unattended upgrade, a second terminal) may hold the lock for a while.
  # sudo drops the caller's environment; env carries the front end through it.
  apt=($sudo env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=600
    -o Dpkg::Use-Pty=0)
  # dpkg's progress and the packages' own scripts, a few lines for each of hundreds of packages,
  # go to a log; apt's errors and warnings are shown, and on failure the log's end.
  log=$(mktemp -t torvel-apt.XXXXXX.log)
  if ! { "${apt[@]}" update && "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; } \
    </dev/null >"$log" 2>&1; then
    tail -20 "$log" >&2
    echo "apt-get failed; its whole output is in $log" >&2
    exit 1
  fi
  grep -E '^(E|W): ' "$log" >&2 || true
  echo "Installed $(grep -c '^Setting up ' "$log" || true) packages (apt's output: $log)"
fi

if [ "$mode" = test ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build build
else
  # The tests and benchmarks need packages the player does not; leave them out of its build.
  cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF "$@" \
    >/dev/null
  cmake --build build-run --target torvel
fi
