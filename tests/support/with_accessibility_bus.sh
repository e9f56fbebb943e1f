#!/bin/sh
# Runs a command as under a screen reader: on an X display of its own, with a private D-Bus
# session whose accessibility (AT-SPI) bus is started first, and Qt's accessibility on.
set -eu
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TRELMO_ACCESSIBILITY_BUS=1
exec xvfb-run -a dbus-run-session -- sh -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null
    exec "$@"' sh "$@"
