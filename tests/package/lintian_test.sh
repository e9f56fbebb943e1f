#!/usr/bin/env bash
# Lintian on the Debian package: no errors and no warnings; information tags are shown.
# It runs as an unprivileged user, as lintian wants, and fails on any error or warning tag.
set -euo pipefail
deb=$1
[[ -f $deb ]] || { echo "no package at $deb (make package builds it)"; exit 1; }
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp "$deb" "$copy/"
run=()
if [[ $(id -u) -eq 0 ]]; then
  run=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chown -R nobody:nogroup "$copy"
fi
status=0
output=$(cd "$copy" && env HOME="$copy" TMPDIR="$copy" "${run[@]}" lintian --display-info --pedantic \
  --fail-on error,warning --tag-display-limit 0 "$copy/${deb##*/}" 2>&1) || status=$?
echo "lintian ${deb##*/}: status $status"
echo "$output"
[[ $status -eq 0 ]]
if grep -qE '^[EW]: ' <<<"$output"; then exit 1; fi
