#!/bin/sh
# Makes the given UTF-8 locales (for example de_DE.UTF-8) available to programs, generating
# those the system lacks with Debian's locale-gen. Quick when all are there.
set -eu
missing=
for name in "$@"; do
    short=$(echo "$name" | sed 's/\.UTF-8$/.utf8/')
    locale -a | grep -qx "$short" || missing="$missing $name"
done
[ -z "$missing" ] && exit 0
for name in $missing; do
    sed -i "s/^# *\($name UTF-8\)$/\1/" /etc/locale.gen
    grep -qx "$name UTF-8" /etc/locale.gen || echo "$name UTF-8" >>/etc/locale.gen
done
locale-gen >/dev/null
