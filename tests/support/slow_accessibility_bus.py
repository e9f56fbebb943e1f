#!/usr/bin/python3
"""Stands in for the accessibility bus launcher (org.a11y.Bus) on a session bus of its own,
answering GetAddress only after a delay, as a launcher on a loaded machine may.

    slow_accessibility_bus.py ADDRESS DELAY_MS

ADDRESS is the real accessibility bus, which the answer names; org.a11y.Status says that a
screen reader is on. Prints "ready" once it owns the name and "asked" at each GetAddress.
"""
import sys

from gi.repository import Gio, GLib

INTERFACES = """
<node>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="read"/>
    <property name="ScreenReaderEnabled" type="b" access="read"/>
  </interface>
</node>
"""

address, delay_ms = sys.argv[1], int(sys.argv[2])
loop = GLib.MainLoop()


def call(connection, sender, path, interface, method, parameters, invocation):
    print("asked", flush=True)

    def answer():
        invocation.return_value(GLib.Variant("(s)", (address,)))
        return GLib.SOURCE_REMOVE

    GLib.timeout_add(delay_ms, answer)


def get_property(connection, sender, path, interface, name):
    return GLib.Variant("b", True)


def acquired(connection, name):
    print("ready", flush=True)


def bus_up(connection, name):
    info = Gio.DBusNodeInfo.new_for_xml(INTERFACES)
    for interface in info.interfaces:
        connection.register_object("/org/a11y/bus", interface, call, get_property, None)


Gio.bus_own_name(Gio.BusType.SESSION, "org.a11y.Bus", Gio.BusNameOwnerFlags.NONE, bus_up,
                 acquired, lambda connection, name: loop.quit())
loop.run()
