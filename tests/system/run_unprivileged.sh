#!/bin/sh
# Runs a test program as a user who is not root, for tests of permission bits, which stop
# nothing for root. As root, the program is copied into a folder made for the user nobody
# (the build folder may lie where nobody cannot reach); there it first makes, as root, the
# files of another user that its tests need (--make-root-fixtures), and then runs as
# nobody, with the group staff as its one other group so that a file of that group is one
# the user may write. Its temporary files go to that folder too. Anyone else runs it as
# they are, and the tests that need root's files say why they skip.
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
copy="$folder/$(basename "$program")"
shared_group=staff
if getent group "$shared_group" >/dev/null; then
  "$copy" --make-root-fixtures "$folder/root" "$shared_group"
  groups="--groups=$shared_group"
else
  "$copy" --make-root-fixtures "$folder/root"
  groups=--clear-groups
fi
TMPDIR=$folder TRELMO_ROOT_FIXTURES=$folder/root \
  setpriv --reuid=nobody --regid=nogroup "$groups" "$copy" "$@"
