#!/usr/bin/python3
"""Prints what a screen reader reads of a running program, through the accessibility bus of the
session bus in DBUS_SESSION_BUS_ADDRESS: one line per object, "role: name", indented by depth.
Run by Debian's own Python, which has the introspection bindings (python3-gi, gir1.2-atspi-2.0).
Without a process id it starts the accessibility bus of the session and prints its address; the
bus read is the one in AT_SPI_BUS_ADDRESS where that is set.

    read_accessible.py [PID]
"""

import sys

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, Gio  # noqa: E402


def walk(node, depth, lines):
    lines.append('%s%s: %s' % ('  ' * depth, node.get_role_name(), node.get_name()))
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            walk(child, depth + 1, lines)


def accessibility_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync('org.a11y.Bus', '/org/a11y/bus', 'org.a11y.Bus', 'GetAddress', None, None,
                              Gio.DBusCallFlags.NONE, -1, None)
    return reply.unpack()[0]


def main():
    if len(sys.argv) < 2:
        print(accessibility_bus())
        return 0
    desktop = Atspi.get_desktop(0)
    pid = int(sys.argv[1])
    lines = []
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_process_id() == pid:
            walk(application, 0, lines)
    print('\n'.join(lines))
    return 0 if lines else 1


if __name__ == '__main__':
    sys.exit(main())
