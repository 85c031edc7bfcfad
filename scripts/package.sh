#!/usr/bin/env bash
# Builds the Debian package in a bare Debian 12 root and checks it in a second one: lintian
# passes, `apt-get install ./torvel_*.deb` pulls what it needs, the player shows its window on
# an Xvfb of this script's own and plays a sample of each type of its open dialog, and
# `apt-get remove torvel` leaves none of its files.
#   scripts/package.sh     the package, its lintian report and the logs end in build-deb/
# The bare base root and a cache of what the roots download stay in $TORVEL_ROOTS
# (/var/tmp/torvel-roots), so a second run fetches nothing it fetched before; the two roots made
# from it stay only when the check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
  exec sudo TORVEL_ROOTS="${TORVEL_ROOTS:-}" DEBIAN_MIRROR="${DEBIAN_MIRROR:-}" "$0" "$@"
fi
src=$PWD
out=$src/build-deb
roots=${TORVEL_ROOTS:-/var/tmp/torvel-roots}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
jobs=${TORVEL_JOBS:-$(nproc)}
mkdir -p "$out" "$roots/cache/debootstrap" "$roots/cache/apt/partial"
# One run at a time: the roots and their download cache are shared.
exec 9>"$roots/lock"
flock -n 9 || { echo "waiting for another scripts/package.sh to end"; flock 9; }

say() { echo "== $*"; }
# count PATTERN FILE WHAT: one line saying how many lines of the file match.
count() { echo "   $(grep -c -- "$1" "$2" || true) $3"; }

# What this script itself runs on the host.
missing=()
for p in debootstrap xvfb; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing on this machine: ${missing[*]}"
  apt=(env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=600)
  "${apt[@]}" update
  "${apt[@]}" install -y --no-install-recommends "${missing[@]}" </dev/null >"$out/host-apt.log" 2>&1 ||
    { tail -20 "$out/host-apt.log"; exit 1; }
fi

mounted_under() { findmnt -rn -o TARGET | grep -E "^$1(/|$)" | sort -r || true; }
# A bound /dev is mounted twice over (rbind, then the slave copy): one lazy pass can leave a
# mount behind, so pass again while any is left.
unmount_root() {
  local m pass
  for pass in 1 2 3 4 5; do
    [ -n "$(mounted_under "$1")" ] || return 0
    for m in $(mounted_under "$1"); do umount -l "$m" 2>/dev/null || true; done
  done
}
# A fresh copy of the bare root, with the host's name service and the shared download cache.
fresh_root() {
  local root=$roots/$1
  unmount_root "$root"
  if [ -n "$(mounted_under "$root")" ]; then
    echo "$root still has mounts; not removing it" >&2
    exit 1
  fi
  rm -rf "$root"
  cp -a "$roots/base" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"
  mount -t sysfs sys "$root/sys"
  mount -t tmpfs tmpfs "$root/tmp"
  mount --bind "$roots/cache/apt" "$root/var/cache/apt/archives"
}
# inside ROOT LOG COMMAND: runs the shell command in the root, its output into LOG; on failure the
# log's end is shown.
inside() {
  local root=$roots/$1 log=$out/$2
  shift 2
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive bash -euo pipefail -c "$*" >"$log" 2>&1 ||
    {
      echo "failed; the end of $log:" >&2
      tail -40 "$log" >&2
      return 1
    }
}
# apt in the roots: the packages it installs are named, dpkg's progress goes to the log.
apt_get='apt-get -q -y -o Dpkg::Use-Pty=0 -o APT::Color=0'

xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  unmount_root "$roots/build"
  unmount_root "$roots/run"
}
trap cleanup EXIT

start=$SECONDS
# The roots need mounts and chroot: a container without CAP_SYS_ADMIN cannot give them.
probe=$(mktemp -d)
if ! mount -t tmpfs probe "$probe" 2>/dev/null; then
  rmdir "$probe"
  echo "cannot mount file systems here; the package check needs a root with CAP_SYS_ADMIN" >&2
  exit 1
fi
umount "$probe"
rmdir "$probe"

if [ ! -e "$roots/base/etc/debian_version" ]; then
  say "making a bare Debian 12 root (debootstrap, minbase, with git, ca-certificates and sudo)"
  rm -rf "$roots/base.new"
  debootstrap --variant=minbase --include=git,ca-certificates,sudo \
    --cache-dir="$roots/cache/debootstrap" bookworm "$roots/base.new" "$mirror" \
    >"$out/debootstrap.log" 2>&1 || { tail -20 "$out/debootstrap.log"; exit 1; }
  # Keep what apt downloads: the roots share one cache.
  rm -f "$roots/base.new/etc/apt/apt.conf.d/docker-clean"
  mv "$roots/base.new" "$roots/base"
fi

say "building the package in a bare root"
fresh_root build
mkdir -p "$roots/build/src/torvel"
# The working tree as it is, committed or not, without build folders.
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -c | tar -x -C "$roots/build/src/torvel"
inside build build-deps.log "apt-get -q update && cd /src/torvel && $apt_get build-dep ./ &&
  $apt_get install --no-install-recommends lintian"
count '^Setting up ' "$out/build-deps.log" "packages installed: the build dependencies and lintian"
inside build build.log "useradd -m builder && chown -R builder /src &&
  su builder -c 'cd /src/torvel && dpkg-source -b . &&
    DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -us -uc -b'"
grep -E '^(100% tests passed|[0-9]+% tests passed)' "$out/build.log" | sed 's/^/   /' || true
inside build lintian.log "su builder -c 'cd /src && lintian --fail-on error,warning,info --info \
  torvel_*_amd64.changes torvel_*.dsc'"
if [ -s "$out/lintian.log" ]; then sed 's/^/   lintian: /' "$out/lintian.log"; else echo "   lintian: no tags"; fi
inside build samples.log "mkdir /src/samples && /src/torvel/obj-*/tests/package/make_samples /src/samples"
rm -rf "$out/samples"
cp "$roots/build/src/"torvel_*.deb "$roots/build/src/"torvel_*.dsc "$roots/build/src/"torvel_*.tar.* "$out/"
cp -r "$roots/build/src/samples" "$out/samples"
deb=$(cd "$out" && ls torvel_*_amd64.deb)
say "built $deb after $((SECONDS - start)) s"

say "installing it in a second bare root"
fresh_root run
mkdir -p "$roots/run/tmp/check"
cp "$out/$deb" scripts/package_check.sh "$roots/run/tmp/check/"
cp -r "$out/samples" "$roots/run/tmp/check/samples"
inside run install.log "apt-get -q update && cd /tmp/check && $apt_get install ./$deb &&
  dpkg-query -L torvel >files"
count '^Setting up ' "$out/install.log" "packages installed: the package and what it needs"
# What the check itself needs: a session bus and a look at the display; no media package.
inside run checker.log "$apt_get install --no-install-recommends dbus-daemon dbus-bin x11-utils"

say "playing a sample of each type on an Xvfb"
mkdir -p "$roots/run/tmp/.X11-unix"
rm -f "$out/xvfb.display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 3>"$out/xvfb.display" &
xvfb_pid=$!
until [ -s "$out/xvfb.display" ]; do
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$out/xvfb.log"; exit 1; }
  sleep 0.1
done
display=$(head -1 "$out/xvfb.display")
mount --bind /tmp/.X11-unix "$roots/run/tmp/.X11-unix"
inside run play.log "useradd -m listener && chown -R listener /tmp/check &&
  su listener -c 'DISPLAY=:$display dbus-run-session -- /tmp/check/package_check.sh /tmp/check/samples'" ||
  { cat "$out/play.log"; exit 1; }
grep -E '^(plays|does not play)' "$out/play.log" | sed 's/^/   /'

say "removing it"
# A folder of the package's may stay only while another package owns it too.
inside run remove.log "$apt_get remove torvel && while read -r f; do
    [ \"\$f\" = /. ] && continue
    if [ -e \"\$f\" ] && { [ ! -d \"\$f\" ] || ! dpkg-query -S \"\$f\" >/dev/null 2>&1; }; then
      echo \"left behind: \$f\"; ls -A \"\$f\" 2>/dev/null | sed 's/^/  holding /'; fi
  done </tmp/check/files >/left"
if [ -s "$roots/run/left" ]; then
  cat "$roots/run/left"
  exit 1
fi
# Kept for a look only when something failed.
for r in build run; do
  unmount_root "$roots/$r"
  [ -z "$(mounted_under "$roots/$r")" ] && rm -rf "${roots:?}/$r"
done
say "package checked in $((SECONDS - start)) s: $out/$deb"
