#!/usr/bin/env bash
# What a blind user hears of every window, through Debian's own screen reader: installs Orca and
# speech-dispatcher beside the test tools (through scripts/setup, as ./test does), builds the tree,
# then walks the windows with Orca under Xvfb (tests/orca/orca_walk.py says how) and prints what
# Orca said after each key, checked against what must be heard there. Run by hand, not by ./test:
# it takes a few minutes and speaks through a real reader's timing.
#   tests/orca/orca_walk.sh [FOLDER]    # FOLDER keeps Orca's debug log and what was spoken
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/scripts/setup" orca speech-dispatcher
exec /usr/bin/python3 "$top/tests/orca/orca_walk.py" "$top/build/deloplan" "$@"
