#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that a desktop would find the
# program: the binary, a valid menu entry and the icon it names.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/trelmo"
test -x "$prefix/bin/trelmo-stats"
entry="$prefix/share/applications/trelmo.desktop"
desktop-file-validate "$entry"
icon=$(sed -n 's/^Icon=//p' "$entry")
test -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg"
exe=$(sed -n 's/^Exec=//p' "$entry")
test -x "$prefix/bin/$exe"
echo "installed: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
