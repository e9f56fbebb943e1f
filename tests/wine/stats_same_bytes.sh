#!/bin/sh
# trelmo-stats.exe under Wine and this build's trelmo-stats, on the same point files
# (the fuzzing seeds, large random sets, a name in Japanese, a missing file), give the
# same bytes on standard output and standard error and the same exit status, as JSON and
# as text. Both run in the files' folder on the same relative names.
set -eu
linux_stats=$1
seeds=$2
build=${TRELMO_WINDOWS_BUILD:?TRELMO_WINDOWS_BUILD must name the Windows build folder}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$seeds"/* "$folder"/
cd "$folder"
# Large sets over the whole 32-bit range and over the square, and a name in Japanese.
awk 'BEGIN { srand(7); print 1000
  for (i = 0; i < 1000; i++) printf "%d %d\n", int(rand() * 4294967296) - 2147483648,
    int(rand() * 4294967296) - 2147483648 }' >wide-range.txt
awk 'BEGIN { srand(11); print 1000
  for (i = 0; i < 1000; i++) printf "%d   %d\r\n", int(rand() * 101), int(rand() * 101) }' \
  >"散布図.txt"
files=$(ls | sort)
export LC_ALL=C.UTF-8 LANG=C.UTF-8
status=0
for mode in --json ""; do
  # shellcheck disable=SC2086 # the names hold no blanks; the empty mode is no argument
  set +e
  "$linux_stats" $mode $files no-such-file.txt >linux.out 2>linux.err
  linux_status=$?
  "$build/run-under-wine" "$build/trelmo-stats.exe" $mode $files no-such-file.txt \
    >windows.out 2>windows.err
  windows_status=$?
  set -e
  for stream in out err; do
    if ! cmp -s linux.$stream windows.$stream; then
      echo "FAIL: trelmo-stats ${mode:-(text)}: standard $stream differs (Linux, then Windows)"
      diff linux.$stream windows.$stream | head -n 20
      status=1
    fi
  done
  if [ "$linux_status" -ne "$windows_status" ]; then
    echo "FAIL: ${mode:-(text)}: exit status $linux_status on Linux, $windows_status on Windows"
    status=1
  fi
  echo "${mode:-(text)}: $(wc -c <linux.out) bytes of output, $(wc -l <linux.err) error lines, status $linux_status"
  rm -f linux.* windows.*
done
exit $status
