#!/usr/bin/env bash
# Builds the probe that includes a Qt header with the core's own settings: the build must
# stop at that include, because nothing in the core can see Qt.
set -uo pipefail
cmake=$1 build=$2
out=$("$cmake" --build "$build" --target core_qt_include_probe 2>&1)
status=$?
echo "$out"
[[ $status -ne 0 ]] && grep -q 'QString: No such file' <<<"$out"
