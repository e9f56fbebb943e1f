#!/usr/bin/env bash
# The AppStream metainfo passes appstreamcli on its own and in an installed tree, where
# the validator also finds the desktop entry and the icon that the metainfo points to.
set -euo pipefail
build=$1
metainfo=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

appstreamcli validate --no-net "$metainfo"
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
appstreamcli validate-tree --no-net "$root"
