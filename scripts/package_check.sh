#!/usr/bin/env bash
# Run by scripts/package.sh inside the root where the package is installed, on a session bus of
# its own (dbus-run-session) and the X display in DISPLAY: starts the player with each sample in
# the folder given, checks that its window shows, plays the sample to its end through the media
# controls and quits. Every wait has a ceiling of minutes, never a fixed delay.
set -euo pipefail
samples=$1
player=${TORVEL:-torvel}
bus=org.mpris.MediaPlayer2.torvel
path=/org/mpris/MediaPlayer2
ceiling=${TORVEL_CHECK_CEILING:-180}

get() {
  dbus-send --session --print-reply=literal --dest=$bus $path \
    org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player "string:$1" 2>/dev/null
}
call() {
  dbus-send --session --print-reply --dest=$bus $path "org.mpris.MediaPlayer2$1" >/dev/null
}
# wait_for WHAT COMMAND...: until the command succeeds, or fails the sample after the ceiling.
wait_for() {
  local what=$1 start=$SECONDS
  shift
  until "$@"; do
    if [ $((SECONDS - start)) -ge $ceiling ]; then
      echo "  no $what after ${ceiling} s" >&2
      return 1
    fi
    sleep 0.2
  done
}
window_shown() {
  xwininfo -root -tree | grep -q '"ТОРВЕЛЬ"'
}
loaded() {
  # The length the player read from the sample, in microseconds, once it is open.
  local length
  length=$(get Metadata | grep -A1 'mpris:length' | grep -oE '[0-9]+$' | head -1) || return 1
  [ "${length:-0}" -gt 0 ]
}
status_is() {
  get PlaybackStatus | grep -qw "$1"
}
moved() {
  local position
  position=$(get Position | grep -oE '[0-9]+$') || return 1
  [ "${position:-0}" -gt 0 ]
}

exited() {
  # Ended, though not yet waited for: a zombie still answers kill -0.
  [ ! -e "/proc/$1" ] || [ "$(awk '{print $3}' "/proc/$1/stat")" = Z ]
}

play() {
  local file=$1 pid status=0
  "$player" "$file" >"$file.log" 2>&1 &
  pid=$!
  wait_for "window" window_shown &&
    wait_for "medium loaded" loaded &&
    call .Player.Play &&
    wait_for "playback" status_is Playing &&
    wait_for "position moving" moved &&
    wait_for "end of the medium" status_is Stopped || status=1
  if [ $status -eq 0 ]; then
    call .Quit && wait_for "exit" exited "$pid" && wait "$pid" || status=1
  fi
  if [ $status -ne 0 ]; then
    # An error box holds the window: it quits by nothing but a signal.
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    sed 's/^/  player: /' "$file.log" >&2
  fi
  return $status
}

failed=()
for file in "$samples"/*; do
  case $file in *.log) continue ;; esac
  if play "$file"; then
    echo "plays: ${file##*/}"
  else
    echo "does not play: ${file##*/}"
    failed+=("${file##*/}")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "${#failed[@]} samples did not play: ${failed[*]}"
  exit 1
fi
