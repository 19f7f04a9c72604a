#!/bin/sh
# Runs a suite on a display and a session bus of its own, with the accessibility bus started on
# it, as a screen reader's session has them: there Qt tells a reader what changes (the offscreen
# platform has no accessibility and tells nothing, and Qt joins the accessibility bus only when
# its launcher already runs). Xvfb picks a free display itself; the bus and what it starts are
# one process group, ended with the display server when the suite ends.
#   on_display.sh SUITE [ARGUMENTS]
set -eu
folder=$(mktemp -d)
server= bus=
leave() {
  [ -z "$bus" ] || kill -- "-$bus" 2>/dev/null || true
  [ -z "$server" ] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; } || true
  rm -rf "$folder"
}
trap leave EXIT
# Waits until the file holds a line: what a server started in the background writes first.
await() {
  tries=0
  until grep -q . "$1" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -lt 400 ] || { echo "$2" >&2; exit 1; }
    sleep 0.05
  done
}
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" >/dev/null 2>&1 &
server=$!
await "$folder/display" "Xvfb gave no display"
# A runtime folder of its own for what the bus starts: the accessibility bus's launcher puts its
# socket there (else in ~/.cache/at-spi/bus, where a suite run beside this one would put its own
# and take this one's place).
mkdir -m 0700 "$folder/runtime"
XDG_RUNTIME_DIR="$folder/runtime" setsid dbus-daemon --session --nofork --print-address=3 3>"$folder/bus" >/dev/null 2>&1 </dev/null &
bus=$!
await "$folder/bus" "the session bus gave no address"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$folder/bus")
export DBUS_SESSION_BUS_ADDRESS
unset AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
status=0
DISPLAY=:$(cat "$folder/display") QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" || status=$?
exit "$status"
