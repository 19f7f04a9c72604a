#pragma once
// An X11 atom of the display Qt runs the application on, asked for once and remembered by the
// caller in `known`: XCB_NONE off X11, or while the server does not answer.
#include <xcb/xcb.h>

namespace platform {

xcb_atom_t X11Atom(xcb_atom_t &known, const char *name);

} // namespace platform
