#!/usr/bin/env bash
# --help and --version of both programs work without any display: text on standard
# output, nothing on standard error, status 0. An unknown option or argument is a usage
# error: status 2, a message on standard error, nothing on standard output.
set -euo pipefail
build=$1
version=${2//./\\.}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# check STATUS STDOUT-PATTERN COMMAND...: a usage error (status 2) wants an empty
# standard output and a message on standard error; any other the reverse.
check() {
  local want=$1 pattern=$2 got=0 ok=yes
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$tmp" \
    "$@" >"$tmp/out" 2>"$tmp/err" || got=$?
  [[ $got -eq $want ]] || ok=no
  if [[ $want -eq 2 ]]; then
    [[ ! -s $tmp/out && -s $tmp/err ]] || ok=no
  else
    grep -qE -- "$pattern" "$tmp/out" && [[ ! -s $tmp/err ]] || ok=no
  fi
  if [[ $ok == no ]]; then
    echo "${*##*/}: status $got, want $want"
    echo "standard output:" && cat "$tmp/out"
    echo "standard error:" && cat "$tmp/err"
    exit 1
  fi
  echo "${*##*/}: status $got"
}

check 0 "^trelmo $version\$" "$build/trelmo" --version
check 0 "^trelmo $version\$" "$build/trelmo" -v
check 0 '^Usage: trelmo ' "$build/trelmo" --help
check 0 '^Usage: trelmo ' "$build/trelmo" -h
check 0 "^trelmo-stats $version\$" "$build/trelmo-stats" --version
check 0 '^Usage: trelmo-stats ' "$build/trelmo-stats" --help
check 2 '' "$build/trelmo" --no-such-option
check 2 '' "$build/trelmo" -style
check 2 '' "$build/trelmo" a.txt b.txt
check 2 '' "$build/trelmo-stats" --no-such-option
check 2 '' "$build/trelmo-stats"

# Where Japanese is the user's first language, trelmo's help and usage errors are Japanese:
# its own words from its translation, the parser's headings and errors from Qt's.
japanese=(env LANG=ja_JP.UTF-8 LANGUAGE=ja_JP:ja)
# said FILE LINE...: each line is a whole line of what the last check wrote to FILE.
said() {
  local file=$tmp/$1 line
  shift
  for line in "$@"; do
    grep -qxF -- "$line" "$file" || { echo "no line '$line' in:"; cat "$file"; exit 1; }
  done
}
check 0 '^使い方: trelmo \[オプション\] \[ファイル\]$' "${japanese[@]}" "$build/trelmo" --help
said out 'オプション:' '  -h, --help     この説明を表示して終了する。' \
  '使い方の誤りは 2。'
check 2 '' "${japanese[@]}" "$build/trelmo" a.txt b.txt
said err "trelmo: 余分な引数 'b.txt' があります" "詳しくは 'trelmo --help' を実行してください。"
check 2 '' "${japanese[@]}" "$build/trelmo" --bogus
said err "trelmo: 'bogus' は未知のオプションです。"
check 0 '^Usage: trelmo ' env LANG=ja_JP.UTF-8 LANGUAGE=en_US:ja "$build/trelmo" --help
said out '  -h, --help     Show this help and exit.'
