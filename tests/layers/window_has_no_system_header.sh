#!/usr/bin/env bash
# The window's folders are the same on every system: no file there includes a header of one
# system's own (emscripten's, Windows', POSIX's). What differs lives in a host's folder.
set -uo pipefail
source_dir=$1
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(emscripten/|emscripten\.h|windows\.h|sys/|unistd\.h|fcntl\.h|dirent\.h|pthread\.h)' \
  "$source_dir/src/app/window" "$source_dir/src/app/reading")
if [[ -n $found ]]; then
  echo "a system's own header in the window's folders:"
  echo "$found"
  exit 1
fi
echo "the window's folders include no system's own header"
