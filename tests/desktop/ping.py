"""_NET_WM_PING through a program's event queue, as a window manager asks whether a program still
answers. The answer comes once the program has handled every event its window was sent before
the ping, and the display server has carried out every request the program made while it did:
a scenario that acts right after a window became active waits for it, so that no request the
program made as it showed the window (it asks for the window's activation once the window is
mapped) is still on its way and reaches the manager after the user's next step."""

import ctypes
import struct
import time

_xcb = ctypes.CDLL('libxcb.so.1')
_xcb.xcb_connect.restype = ctypes.c_void_p
_xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
_xcb.xcb_connection_has_error.argtypes = [ctypes.c_void_p]
_xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
_xcb.xcb_flush.argtypes = [ctypes.c_void_p]
_xcb.xcb_poll_for_event.restype = ctypes.c_void_p
_xcb.xcb_poll_for_event.argtypes = [ctypes.c_void_p]
_xcb.xcb_get_setup.restype = ctypes.c_void_p
_xcb.xcb_get_setup.argtypes = [ctypes.c_void_p]
_xcb.xcb_intern_atom.restype = ctypes.c_uint  # a cookie: one unsigned int
_xcb.xcb_intern_atom.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint16, ctypes.c_char_p]
_xcb.xcb_intern_atom_reply.restype = ctypes.c_void_p
_xcb.xcb_intern_atom_reply.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_void_p]
_xcb.xcb_change_window_attributes.restype = ctypes.c_uint
_xcb.xcb_change_window_attributes.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32,
                                              ctypes.POINTER(ctypes.c_uint32)]
_xcb.xcb_send_event.restype = ctypes.c_uint
_xcb.xcb_send_event.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint32, ctypes.c_uint32, ctypes.c_char_p]
_libc = ctypes.CDLL(None)
_libc.free.argtypes = [ctypes.c_void_p]

_CW_EVENT_MASK = 1 << 11
_STRUCTURE_NOTIFY = 1 << 17
_CLIENT_MESSAGE = 33
# The first screen's root window: after the 40-byte setup header, its vendor string (padded to
# four bytes) and its pixmap formats (8 bytes each), the screen begins with its root.
_SETUP_HEADER = struct.Struct('<BxHHHIIIIHHBBBBBBBBxxxx')


def _root(connection):
    header = ctypes.string_at(_xcb.xcb_get_setup(connection), _SETUP_HEADER.size)
    fields = _SETUP_HEADER.unpack(header)
    vendor_length, formats = fields[8], fields[11]
    offset = _SETUP_HEADER.size + (vendor_length + 3) // 4 * 4 + 8 * formats
    screen = ctypes.string_at(_xcb.xcb_get_setup(connection) + offset, 4)
    return struct.unpack('<I', screen)[0]


def _atom(connection, name):
    reply = _xcb.xcb_intern_atom_reply(connection, _xcb.xcb_intern_atom(connection, 0, len(name), name), None)
    if not reply:
        raise AssertionError('the display gave no atom ' + name.decode())
    atom = struct.unpack_from('<I', ctypes.string_at(reply, 12), 8)[0]
    _libc.free(reply)
    return atom


def ping(display, window, seconds):
    """Pings the window and waits for its program's answer, as long as `seconds`."""
    connection = _xcb.xcb_connect(display.encode(), None)
    try:
        if _xcb.xcb_connection_has_error(connection):
            raise AssertionError('no connection to the display ' + display)
        root = _root(connection)
        protocols, ping_atom = _atom(connection, b'WM_PROTOCOLS'), _atom(connection, b'_NET_WM_PING')
        # The program sends its answer to the root window, to those who watch it.
        mask = (ctypes.c_uint32 * 1)(_STRUCTURE_NOTIFY)
        _xcb.xcb_change_window_attributes(connection, root, _CW_EVENT_MASK, mask)
        stamp = int(time.monotonic() * 1000) & 0xffffffff or 1
        message = struct.pack('<BBHII5I', _CLIENT_MESSAGE, 32, 0, window, protocols,
                              ping_atom, stamp, window, 0, 0)
        _xcb.xcb_send_event(connection, 0, window, 0, message)
        _xcb.xcb_flush(connection)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            event = _xcb.xcb_poll_for_event(connection)
            if not event:
                if _xcb.xcb_connection_has_error(connection):
                    raise AssertionError('the display closed the connection')
                time.sleep(0.005)
                continue
            kind, _, _, target, message_type, data0, data1, data2 = struct.unpack_from(
                '<BBHIIIII', ctypes.string_at(event, 32))
            _libc.free(event)
            if kind & 0x7f == _CLIENT_MESSAGE and target == root and message_type == protocols \
                    and data0 == ping_atom and data1 == stamp and data2 == window:
                return
        raise AssertionError('waited in vain for the program to answer a ping')
    finally:
        _xcb.xcb_disconnect(connection)
