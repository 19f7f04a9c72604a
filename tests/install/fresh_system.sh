#!/usr/bin/env bash
# Installs the package into a fresh minimal Debian 12 and runs it there, as a user of a new
# machine would: apt-get must bring every dependency, the launcher and the AppStream data must
# be in place and valid, `deloplan -r` in a new home with nothing to remind of must end by
# itself with 0, and deloplan-autostart on must switch the log-on reminder on.
# Needs root and Debian's archive, so it is not part of ./test:
#   sudo tests/install/fresh_system.sh dist/deloplan_0.3.0.74-1_amd64.deb /var/tmp/bookworm
# A ROOT that already holds a system is reused; a new one is made with debootstrap.
set -u
. "$(dirname "$0")/checks.sh"
deb=$(realpath "$1")
trap leave_root EXIT
debian_root "$2" || exit 1
cp "$deb" "$root/tmp/"

inside apt-get update >/dev/null
check "apt-get installs the package with its dependencies" \
  inside env DEBIAN_FRONTEND=noninteractive apt-get install -y "/tmp/$(basename "$deb")"
check "launcher validates" desktop-file-validate "$root/usr/share/applications/deloplan.desktop"
check "AppStream data validates" appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml

rm -rf "$root/tmp/home"
mkdir "$root/tmp/home"
as_user() { inside env HOME=/tmp/home QT_QPA_PLATFORM=offscreen "$@"; }
as_user timeout 60 deloplan -r
check "deloplan -r with nothing to remind of ends by itself with 0" test $? -eq 0
check "the data folder was made" test -d "$root/tmp/home/.local/share/deloplan"
as_user deloplan-autostart on
check "deloplan-autostart on switches the reminder on" \
  cmp -s "$root/usr/share/deloplan-autostart/deloplan-reminder.desktop" "$root/tmp/home/.config/autostart/deloplan-reminder.desktop"
as_user deloplan-autostart status
check "and status says so" test $? -eq 0

finish
