#!/bin/sh
# Runs a test program as a user who is not root, for tests of permission bits, which stop
# nothing for root. As root, the program is copied into a folder made for the user nobody
# (the build folder may lie where nobody cannot reach) and run there as nobody with no
# groups; its temporary files go to that folder too. Anyone else runs it as they are.
set -eu
program=$1
shift
if [ "$(id -u)" -ne 0 ]; then
  exec "$program" "$@"
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/"
chown -R nobody:nogroup "$folder"
TMPDIR=$folder setpriv --reuid=nobody --regid=nogroup --clear-groups \
  "$folder/$(basename "$program")" "$@"
