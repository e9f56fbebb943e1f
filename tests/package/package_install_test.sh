#!/usr/bin/env bash
# Installs the Debian package with dpkg as a user would, uses both installed programs
# (the window under Xvfb and openbox), then removes the package and checks that nothing
# of it is left. Needs root and a machine where Trelmo is not installed; otherwise it says
# why and skips (status 77).
set -euo pipefail
trap 'echo "failed at line $LINENO: $BASH_COMMAND"' ERR
deb=$1
version=$2
id=$3
out=$4  # the folder for the screenshot of the installed program's window

skip() {
  echo "skipped: $*"
  exit 77
}
[[ -f $deb ]] || { echo "no package at $deb (make package builds it)"; exit 1; }
[[ $(id -u) -eq 0 ]] || skip "installing a package with dpkg needs root"
status=$(dpkg-query -W -f='${db:Status-Status}' trelmo 2>/dev/null || true)
[[ -z $status || $status == not-installed ]] ||
  skip "the trelmo package is on this machine already ($status); this test would remove it"
for f in /usr/bin/trelmo /usr/bin/trelmo-stats; do
  [[ ! -e $f ]] || skip "$f exists outside any package; this test would replace it"
done

tmp=$(mktemp -d)
cleanup() {
  dpkg-query -W trelmo >/dev/null 2>&1 && dpkg -r trelmo >/dev/null 2>&1
  rm -rf "$tmp"
}
trap cleanup EXIT

# Everything the package holds, directories shared with other packages aside.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^/$' >"$tmp/contents"
dpkg -i "$deb" >/dev/null
echo "installed $(dpkg-query -W trelmo)"

# Both programs show the project's version, and compute as the window does.
[[ $(/usr/bin/trelmo --version) == "trelmo $version" ]]
[[ $(/usr/bin/trelmo-stats --version) == "trelmo-stats $version" ]]
printf '3\r\n10   20\r\n35   7\r\n60   90\r\n' >"$tmp/points.txt"
(cd "$tmp" && /usr/bin/trelmo-stats points.txt) >"$tmp/stats.txt"
printf 'points.txt: n = 3\ny = 1.4 x - 10\n相関係数 = 0.784    決定係数 = 0.61465\n' >"$tmp/expected.txt"
diff -u "$tmp/expected.txt" "$tmp/stats.txt"
# With a decimal comma the equation and the caption write ",", from the one program.
if grep '^/usr/libexec' "$tmp/contents"; then echo "the package installs into libexec"; exit 1; fi
(cd "$tmp" && LC_ALL=de_DE.UTF-8 /usr/bin/trelmo-stats points.txt) >"$tmp/stats.txt"
printf 'points.txt: n = 3\ny = 1,4 x - 10\n相関係数 = 0,784    決定係数 = 0,61465\n' >"$tmp/expected.txt"
diff -u "$tmp/expected.txt" "$tmp/stats.txt"
[[ $(man -w trelmo) == /usr/share/man/man1/trelmo.1.gz ]]
[[ $(man -w trelmo-stats) == /usr/share/man/man1/trelmo-stats.1.gz ]]
desktop-file-validate "/usr/share/applications/$id.desktop"

# The installed program's window, with the installed icon.
"$(dirname "$0")/window_with_icon.sh" /usr/bin/trelmo "$out/installed_trelmo.png"

dpkg -r trelmo >/dev/null
status=$(dpkg-query -W -f='${db:Status-Status}' trelmo 2>/dev/null || true)
[[ -z $status || $status == not-installed ]] || { echo "still $status after dpkg -r"; exit 1; }
left=()
while read -r path; do
  # Folders that other packages also own (/usr/share/man/man1) stay; the rest must go.
  if [[ -e $path || -L $path ]] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
    left+=("$path")
  fi
done <"$tmp/contents"
if [[ ${#left[@]} -gt 0 ]]; then
  printf 'left after dpkg -r: %s\n' "${left[@]}"
  exit 1
fi
echo "removed: none of the package's $(wc -l <"$tmp/contents") paths is left"
