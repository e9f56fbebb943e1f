#!/usr/bin/env bash
# Builds each probe TARGET:HEADER with its layer's own settings: every build must stop at
# the probe's one include, for want of the header, and nothing else.
set -uo pipefail
cmake=$1 build=$2
shift 2
failed=0
for probe in "$@"; do
  target=${probe%%:*} header=${probe#*:}
  out=$("$cmake" --build "$build" --target "$target" 2>&1)
  if [[ $? -eq 0 ]] || ! grep -q "${header}: No such file" <<<"$out"; then
    echo "$target: the include of $header did not stop the build where it should:"
    echo "$out" | tail -n 20
    failed=1
  else
    echo "$target: $header is out of its sight"
  fi
done
exit $failed
