#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that a desktop would find the
# program: the binaries, a valid menu entry named after the AppStream id, the icon it
# names, the metainfo, the manual pages, the copyright file and the changelog.
set -euo pipefail
build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/trelmo"
test -x "$prefix/bin/trelmo-stats"
# Each program is the one file in bin; nothing is installed beside them to start.
test ! -e "$prefix/libexec"
entry="$prefix/share/applications/$id.desktop"
desktop-file-validate "$entry"
grep -q '^Keywords=' "$entry"
grep -q '^Keywords\[ja\]=' "$entry"
icon=$(sed -n 's/^Icon=//p' "$entry")
[[ $icon == "$id" ]]
test -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg"
exe=$(sed -n 's/^Exec=//p' "$entry")
test -x "$prefix/bin/${exe%% *}"
test -s "$prefix/share/metainfo/$id.metainfo.xml"
for page in trelmo trelmo-stats; do
  gzip -t "$prefix/share/man/man1/$page.1.gz"
done
test -s "$prefix/share/doc/trelmo/copyright"
gzip -t "$prefix/share/doc/trelmo/changelog.gz"
echo "installed: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
