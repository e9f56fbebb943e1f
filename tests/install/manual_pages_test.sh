#!/usr/bin/env bash
# The installed manual pages, English and Japanese, render without a warning from man,
# start with a one-line NAME, and describe every option that the program's --help lists, its exit statuses,
# the point-file format and the files it writes.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for program in trelmo trelmo-stats; do
  page=$prefix/share/man/man1/$program.1.gz
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [[ -n $warnings ]]; then
    echo "$program(1): $warnings"
    exit 1
  fi
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
  name=$(awk '/^NAME$/ {getline; print; exit}' <<<"$text")
  [[ $name =~ ^\ +${program}\ -\ [a-z].+ ]] || { echo "$program(1) NAME: '$name'"; exit 1; }
  for section in SYNOPSIS DESCRIPTION OPTIONS "POINT FILE FORMAT" FILES "EXIT STATUS"; do
    grep -qx "$section" <<<"$text" || { echo "$program(1) lacks $section"; exit 1; }
  done
  # Every long option of --help, such as "--json", appears in the page.
  for option in $("$build/$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$text" || { echo "$program(1) lacks $option"; exit 1; }
  done
  echo "$program(1): $name"

  # The Japanese page beside it: renders without a warning and names every option too.
  page=$prefix/share/man/ja/man1/$program.1.gz
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [[ -n $warnings ]]; then
    echo "ja/$program(1): $warnings"
    exit 1
  fi
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | col -b)
  for section in 名前 書式 説明 オプション 点ファイルの形式 ファイル 終了ステータス; do
    grep -qx "$section" <<<"$text" || { echo "ja/$program(1) lacks $section"; exit 1; }
  done
  for option in $("$build/$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$text" || { echo "ja/$program(1) lacks $option"; exit 1; }
  done
  echo "ja/$program(1): $(awk '/^名前$/ {getline; print; exit}' <<<"$text")"
done
