#!/bin/sh
# The Windows installer's whole round under Wine, in a Wine prefix of its own as on a
# machine that never had Trelmo: a silent install (/S) puts both programs, the licence,
# the uninstaller, a Start-menu entry and an entry under Apps in place; the installed
# programs run: trelmo-stats reports its version, the window opens and closing it ends
# the program with status 0; the silent uninstaller takes all of it away again.
set -eu
version=$1
build=${TRELMO_WINDOWS_BUILD:?TRELMO_WINDOWS_BUILD must name the Windows build folder}
installer=$build/trelmo-$version-windows-x64.exe
[ -f "$installer" ] || { echo "FAIL: no installer at $installer (make windows-package)"; exit 1; }

WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null
  [ -n "${window_manager:-}" ] && kill "$window_manager" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A private display with a window manager, as on a desktop: the window manager draws the
# title bar, so the program's window is its client area.
# Xvfb picks a free display number and reports it (-displayfd), so that no other test's
# display is taken for this one's; -noreset keeps the server as it is when its last client
# leaves, so an openbox that connects just then is not refused.
exec 3>"$WINEPREFIX.display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
until [ -s "$WINEPREFIX.display" ]; do
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb does not start"
  sleep 0.05
done
export DISPLAY=:$(head -n1 "$WINEPREFIX.display")
rm -f "$WINEPREFIX.display"
openbox --sm-disable >/dev/null 2>&1 &
window_manager=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  fail "openbox has not taken the screen within 10 s"
wineboot --init >/dev/null 2>&1
wineserver -w

installed=$WINEPREFIX/drive_c/Program\ Files/Trelmo
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Trelmo'

wine "$installer" /S
wineserver -w
for file in trelmo.exe trelmo-stats.exe license.txt Uninstall.exe; do
  [ -f "$installed/$file" ] || fail "the install holds no $file"
done
shortcut=$(find "$WINEPREFIX/drive_c" -name 'Trelmo.lnk' -path '*Start Menu*' | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu entry"
echo "Start-menu entry: ${shortcut#"$WINEPREFIX"/}"
wine reg query "$uninstall_key" /v DisplayName 2>/dev/null | grep -q 'Trelmo' ||
  fail "no entry under Apps ($uninstall_key)"

wine "C:\\Program Files\\Trelmo\\trelmo-stats.exe" --version | grep -q "trelmo-stats $version" ||
  fail "the installed trelmo-stats does not run"
wine "C:\\Program Files\\Trelmo\\trelmo.exe" &
program=$!
# Closed as a person closes a window: Alt+F4, which the window manager turns into a close.
# Wine maps and destroys helper windows while the program starts, so a search can meet a
# window that is gone by the time it is asked about (BadWindow); and Wine turns the window
# manager's close into a click on the title bar's close box, which now and then comes to
# nothing just after the window appears. So, as a person would, look again and press
# Alt+F4 again while the program runs, for up to a minute.
closeWindow() {
  local window
  for _ in $(seq 6); do
    window=$(timeout 10 sh -c "until xdotool search --onlyvisible --name '^Trelmo$' 2>/dev/null; do sleep 0.1; done" | head -n 1)
    if [ -n "$window" ]; then
      timeout 10 xdotool windowactivate --sync "$window" key alt+F4 2>/dev/null || true
    fi
    timeout 10 tail --pid="$program" -f /dev/null && return 0
  done
  return 1
}
closeWindow || fail "the installed program did not end when closed"
status=0
wait "$program" || status=$?
program=
[ "$status" -eq 0 ] || fail "the installed program ended with status $status"
wineserver -w

wine "$installed/Uninstall.exe" /S
wineserver -w
[ ! -e "$installed" ] || fail "the uninstaller left $(ls "$installed")"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu entry"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then fail "the uninstaller left its Apps entry"; fi
echo "installed, started, ended with status 0, uninstalled"
