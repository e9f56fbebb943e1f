#!/bin/sh
# The Windows installer's whole round under Wine, in a Wine prefix of its own as on a
# machine that never had Trelmo: a silent install (/S) puts both programs, the licence,
# the uninstaller, a Start-menu entry and an entry under Apps in place; the installed
# program starts and shows its window, and its Exit button ends it with status 0; the
# silent uninstaller takes all of it away again.
set -eu
version=$1
build=${TRELMO_WINDOWS_BUILD:?TRELMO_WINDOWS_BUILD must name the Windows build folder}
installer=$build/trelmo-$version-windows-x64.exe
[ -f "$installer" ] || { echo "FAIL: no installer at $installer (make windows-package)"; exit 1; }

WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A private display, for the window and for any window Wine opens while it sets up.
display=:$((200 + $$ % 500))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
until xdpyinfo >/dev/null 2>&1; do sleep 0.1; done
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

# The installed programs run: trelmo-stats reports its version, the window opens and its
# Exit button ends it.
wine "C:\\Program Files\\Trelmo\\trelmo-stats.exe" --version | grep -q "trelmo-stats $version" ||
  fail "the installed trelmo-stats does not run"
wine "C:\\Program Files\\Trelmo\\trelmo.exe" &
program=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Trelmo$' | head -n 1) ||
  fail "the installed program shows no window"
eval "$(xdotool getwindowgeometry --shell "$window")"
# Exit is the first button, at the top left of the client area.
xdotool mousemove $((X + 37)) $((Y + 12)) click 1
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "the installed program ended with status $status"
wineserver -w

wine "$installed/Uninstall.exe" /S
wineserver -w
[ ! -e "$installed" ] || fail "the uninstaller left $(ls "$installed")"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu entry"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then fail "the uninstaller left its Apps entry"; fi
echo "installed, started, ended with status 0, uninstalled"
