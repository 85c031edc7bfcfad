#!/usr/bin/env bash
# Installs the players bench_peers compares against, from Debian. Run by hand only: never from
# the tests or CI, which must not depend on them.
set -euo pipefail

# gst-play-1.0 lives in plugins-base-apps, not in tools.
packages=(audacious audacious-plugins qmmp mpv gstreamer1.0-tools gstreamer1.0-plugins-base-apps)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
# Other developers' installs may hold the lock; wait for them rather than fail.
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
  --no-install-recommends "${packages[@]}" </dev/null
