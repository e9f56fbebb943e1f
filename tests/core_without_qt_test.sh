#!/usr/bin/env bash
# The numeric core knows no Qt: its files include no Qt header and no header outside the
# core (the canvas, the layout, the drawing), so that it builds and links without Qt.
# CMake enforces the same by linking no Qt target into the core libraries; this check
# names the file and the line.
set -euo pipefail
src=${1:-$(dirname "$0")/../src}
cd "$src"
core=(
  platform/colors.h platform/errors.h platform/errors.cpp platform/error_report.h
  platform/error_report.cpp platform/real_arith.h
  points/point_set.h points/point_set.cpp
  plot/plot_geometry.h plot/conversions.h plot/conversions.cpp
  regression/regression.h regression/regression.cpp regression/clip_line.h
  regression/clip_line.cpp regression/format_general.h regression/format_general.cpp
  regression/result_caption.h regression/result_caption.cpp
  pointfile/file_point.h pointfile/point_file_reader.h pointfile/point_file_reader.cpp
  pointfile/point_file_writer.h pointfile/point_file_writer.cpp pointfile/file_bytes.h
  pointfile/file_bytes.cpp pointfile/point_file_io.h pointfile/point_file_io.cpp
  pointfile/system_errors.h pointfile/system_errors.cpp
)
status=0
for file in "${core[@]}"; do
  [[ -f $file ]] || { echo "$file: listed as core but missing"; status=1; continue; }
  while IFS= read -r line; do
    echo "$file: $line"
    status=1
  done < <(grep -nE '^\s*#\s*include\s*<Q|^\s*#\s*include\s*<Qt' "$file" || true)
  while IFS=: read -r number header; do
    header=${header#*\"}
    header=${header%%\"*}
    if [[ " ${core[*]} " != *" $header "* ]]; then
      echo "$file:$number: includes $header, which is not part of the numeric core"
      status=1
    fi
  done < <(grep -nE '^\s*#\s*include\s*"' "$file" || true)
done
[[ $status == 0 ]] && echo "the numeric core includes no Qt header (${#core[@]} files)"
exit $status
