#!/usr/bin/env bash
# Starts trelmo on a private X display (Xvfb) with a window manager (openbox) and checks
# what a person sees: a window titled "Trelmo" that carries the program's icon. The Qt
# option -name (the X11 instance name) must reach Qt through trelmo's own option handling,
# and names the window to look for. Saves a screenshot for a person to look at.
# Usage: window_with_icon.sh TRELMO SCREENSHOT.png
set -euo pipefail
trap 'echo "failed at line $LINENO: $BASH_COMMAND"' ERR
trelmo=$1
shot=$2
name=trelmo-window-check-$$

tmp=$(mktemp -d)
cleanup() {
  kill $(jobs -p) 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

exec 3>"$tmp/display"
# -noreset: the server stays as it is when its last client leaves, so an openbox that
# connects just then is not refused.
Xvfb -displayfd 3 -screen 0 1024x700x24 -nolisten tcp -noreset >/dev/null 2>&1 &
exec 3>&-
timeout 20 bash -c "until [[ -s '$tmp/display' ]]; do sleep 0.05; done"
export DISPLAY=:$(head -n1 "$tmp/display")
export XDG_RUNTIME_DIR=$tmp
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
openbox >/dev/null 2>&1 &
# openbox owns the screen once the root window carries its check property; a window
# mapped before that may stay unmapped.
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  { echo "FAIL: openbox has not taken the screen within 10 s"; exit 1; }
"$trelmo" -name "$name" >"$tmp/trelmo.log" 2>&1 &
pid=$!
# Polled for up to 30 s, as the real-window tests do.
findWindow() {
  local ids
  for _ in $(seq 300); do
    ids=$(xdotool search --onlyvisible --classname "^$name\$" 2>/dev/null) &&
      { echo "${ids%%$'\n'*}"; return 0; }
    sleep 0.1
  done
  return 1
}
window=$(findWindow) || {
  echo "no window of $trelmo (running: $(kill -0 $pid 2>/dev/null && echo yes || echo no))"
  cat "$tmp/trelmo.log"
  exit 1
}
[[ $(xdotool getwindowname "$window") == Trelmo ]]
# The window's icon holds the program's picture: the blue points and the red line. A
# window without an icon of its own gets openbox's grey one instead.
xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$tmp/icon"
awk '{
  sub(/^[^=]*= */, "")
  n = split($0, v, /, */)
  for (i = 1; i + 1 <= n; i += 2 + w * h) {  # each size: width, height, 0xAARRGGBB pixels
    w = v[i]; h = v[i + 1]; sizes = sizes " " w "x" h
    for (j = i + 2; j < i + 2 + w * h; j++) {
      a = int(v[j] / 16777216); r = int(v[j] / 65536) % 256; g = int(v[j] / 256) % 256
      b = v[j] % 256
      if (a > 200 && r > 200 && g < 80 && b < 80) red++
      if (a > 200 && b > 200 && r < 80 && g < 80) blue++
    }
  }
  printf "window icon:%s, %d red and %d blue pixels\n", sizes, red, blue
  exit !(red >= 10 && blue >= 10)
}' "$tmp/icon"
mkdir -p "$(dirname "$shot")"
import -window root "$shot"
echo "saw $trelmo's window $window with its icon; screenshot in $shot"
